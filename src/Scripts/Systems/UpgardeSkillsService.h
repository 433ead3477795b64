#pragma once
// UpgardeSkillsService: the lobby's three upgrades (size, time, experience) for the level about
// to be played. Their levels are kept per level index in the save record; a level replayed after
// a loss keeps them, the next level starts again at level 1.
//
// After each level load (third "level is ready" handler: after the HUD and the level provider)
// it shows or hides the upgrade buttons, starts the lobby tutorial once on the first level that
// is not a tutorial (the flag is saved first), applies the saved levels and lifts the transition
// cover. A purchase applies the upgrade before the wallet takes the coins (the wallet subscribes
// after this service).
//
// The saved levels come from a file a user can edit: a missing record for the current level is
// replaced by a fresh one, and every level is held to 1 .. rows of the level's price table + 1
// (the level after the last row shows "MAX") before it reaches the growth or the time sum; the
// sums saturate instead of overflowing.
//
// Intended, and surprising: a level loaded with saved upgrades and the same upgrades bought in
// the lobby disagree by one step (time level 2 loads as 34 s but buys as 32 s; size level 2
// loads as two growths but buys as one).
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Scripts/Nodes/ScaleNode.h"

#include <memory>
#include <tuple>

namespace FenwoldGames {
class PlayerUpgradeConfig;
}

namespace Zumbrat {

class Game;
class LevelManager;
class LevelProvider;
class LevelTimeService;
class LobbyViewController;
class SaveLoadService;
class TransitionController;
struct UpgradeData;

class UpgardeSkillsService final : public Hivekit::Core::ISystem {
public:
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&UpgardeSkillsService::LevelManager_)};
    // The start scene's Game, found when the service joins; its PlayerUpgradeConfig holds the
    // numbers (the defaults when there is none).
    Platform::Ref<Zumbrat::Game> Game_;

    UpgardeSkillsService() = default;
    ~UpgardeSkillsService() override;
    UpgardeSkillsService(const UpgardeSkillsService&) = delete;
    UpgardeSkillsService& operator=(const UpgardeSkillsService&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // After each level load.
    void Upgrade();
    // The lobby's three level labels.
    void SetLevels();
    // The purchases.
    void UpgardeScale();
    void UpgradeLevelTime();
    void UpgradePlayerExperience();
    // At tap-to-play: the tutorial's first-tap event in a tutorial level.
    void TrackFirstStart();

    // The current level's record (none before the first load).
    const UpgradeData* CurrentUpgradeData() const { return _upgradeData; }

private:
    const FenwoldGames::PlayerUpgradeConfig& Config() const;
    bool IsTutorLevel() const;
    UpgradeData& LoadUpgradeData();
    void SetTime();
    void SetExperience();
    void PlayScaleEffect();
    void Unsubscribe();

    std::shared_ptr<TransitionController> _transitionController;
    std::shared_ptr<LobbyViewController> _lobby;
    std::shared_ptr<SaveLoadService> _saveLoadService;
    std::shared_ptr<LevelTimeService> _levelTimeService;
    std::shared_ptr<LevelProvider> _levelProvider;
    std::shared_ptr<Hivekit::Core::KivNodeList<ScaleNode>> _scaleNodes;
    Platform::Ref<Zumbrat::LevelManager> _subscribedTo;
    // Points into the save record's list of upgrade records, which keeps its elements in place.
    UpgradeData* _upgradeData = nullptr;
};

} // namespace Zumbrat
