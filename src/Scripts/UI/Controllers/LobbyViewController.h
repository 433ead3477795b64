#pragma once
// The lobby's controller. It publishes the player's choices through its callback fields; the
// services subscribe to them when they join the engine, so subscribers run in that order:
//   OnShow:               upgrades SetLevels, wallet UpdatePrices
//   OnTapToStartClicked:  progress InitUI, level timer StartTimer, upgrades TrackFirstStart, then
//                         the gameplay systems
//   OnScale:              progress Scale, upgrades UpgardeScale, wallet TryBuySizeUpgrade
//   OnAddTime:            upgrades UpgradeLevelTime, wallet TryBuyTimeUpgrade
//   OnUpgradeExp:         upgrades UpgradePlayerExperience, wallet TryBuyExpUpgrade
// and the services call its setters for the time, the levels, the prices and the looks.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class Game;
class StateManager;

class LobbyViewController final : public IController, public Hivekit::Core::ISystem {
public:
    // The settings button is wired this long after set-up (the settings controller is made
    // after the lobby's).
    static constexpr float kSettingsWireDelay = 0.1f;

    Platform::Event<> OnShow;
    Platform::Event<> OnTapToStartClicked;
    Platform::Event<> OnScale;
    Platform::Event<> OnAddTime;
    Platform::Event<> OnUpgradeExp;

    static constexpr const char* kViewPath = "UI/LobbyView/LobbyView";

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::StateManager> StateManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&LobbyViewController::Game_),
                                               Hivekit::Inject::InjectField(&LobbyViewController::StateManager_)};

    // Injects, makes the view (hidden) and adds its entity to the engine, wires tap-to-play and
    // the three upgrade actions, and wires the settings button 0.1 s later.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // Shows the lobby, then raises OnShow.
    void Show() override;
    void Hide() override;

    void ShowUpgradeButtons(bool aVisible);
    void SetTime(int aSeconds);
    void SetLevelForSize(int aLevel);
    void SetLevelForTime(int aLevel);
    void SetLevelForExp(int aLevel);
    void SetSizeCost(const std::string& aText);
    void SetTimeCost(const std::string& aText);
    void SetExpCost(const std::string& aText);
    // True: the coins look, a click buys. False: the free look, or the ad-not-ready look while
    // no rewarded ad is ready; a click then asks for the rewarded ad.
    void SetSizeButtonInteractableState(bool aInterctable);
    void SetTimeButtonInteractableState(bool aInterctable);
    void SetExpButtonInteractableState(bool aInterctable);
    // Each button goes back to the free look when it is marked free, else to the coins look;
    // the flag has no effect.
    void SetAllButtonsReady(bool aReady);
    void ShowTutor();

    // Tap-to-play: enters the play state first, so subscribers find the play screens up.
    void StartGame();
    // The upgrade choices: the upgrade sound, then the callback field.
    void ScalePlayer();
    void AddTime();
    void AddExp();

    bool IsVisible() const;
    const Platform::Ref<LobbyView>& View() const { return _view; }

private:
    void SetButtonState(UpgradeButton& aButton, bool aInterctable, void (LobbyViewController::*aUpgrade)());
    void OpenSettings();

    Platform::Ref<LobbyView> _view;
};

} // namespace Zumbrat
