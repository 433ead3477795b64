#pragma once
// The level-complete screen's controller. Until the screen and its coin animation exist, a
// driver presses "next" through StartGame: it pays the level's coins at once (OnAddCoins),
// covers the screen, saves the next level index after a win, loads the level of the saved index
// (a weighted random one past the last level) and returns to the lobby 0.25 s after the load.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class CompleteView;
class Game;
class LevelManager;
class StateManager;

class CompleteViewController final : public IController, public Hivekit::Core::ISystem {
public:
    // From the level's load to the lobby.
    static constexpr float kLobbyDelay = 0.25f;

    // Raised with the reward when the coins have been paid.
    Platform::Event<int> OnAddCoins;
    // The reward the next step pays.
    int CoinsForLevel = 0;

    static constexpr const char* kViewPath = "UI/CompleteView/CompleteView";

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    Platform::Ref<Zumbrat::StateManager> StateManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&CompleteViewController::Game_),
                                               Hivekit::Inject::InjectField(&CompleteViewController::LevelManager_),
                                               Hivekit::Inject::InjectField(&CompleteViewController::StateManager_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override { _view.Reset(); }
    void Show() override;
    void Hide() override;

    // Marks the level as won (the next step then moves on to the next level index).
    void SetLevelComlete(bool aComplete) { _complete = aComplete; }
    // The next-level step. Refused while a level load runs, so a second press pays nothing
    // and starts no second load.
    void StartGame();

    bool IsVisible() const;
    bool IsLevelComlete() const { return _complete; }
    // How often the screen was shown in the run.
    int Shows() const { return _shows; }
    const Platform::Ref<CompleteView>& View() const { return _view; }

private:
    void LevelLoaded();

    Platform::Ref<CompleteView> _view;
    bool _complete = false;
    int _shows = 0;
};

} // namespace Zumbrat
