#pragma once
// The level-complete screen's controller. Opening it hides the HUD, shows the screen, starts the
// roller and raises OnShow (the wallet sets the reward). While the roller swings, each frame
// shows the reward under the needle. The next step (StartGame) pays the reward into the wallet
// panel, animated; when the panel's animation is done (at once when no counter animates it) it
// raises OnAddCoins, covers the screen, saves the next level index after a win, loads the level
// of the saved index (a weighted random one past the last level) and returns to the lobby 0.25 s
// after the load.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class CompleteView;
class Game;
class LevelManager;
class StateManager;

class CompleteViewController final : public IController,
                                     public Hivekit::Core::ISystem,
                                     public Hivekit::Core::IExecuteSystem {
public:
    // From the level's load to the lobby.
    static constexpr float kLobbyDelay = 0.25f;

    // Raised when the screen opens; the wallet sets the reward.
    Platform::Event<> OnShow;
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

    // Injects, makes the view (hidden) and stops the roller.
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    // While the roller swings: the reward under the needle, shown as "+n".
    void Execute() override;
    // The multiplied reward: the float product aFactor x aCoins rounded half to even.
    static int RollerValue(float aFactor, int aCoins);

    // Hides the HUD, shows the screen, starts the roller, then raises OnShow.
    void Show() override;
    void Hide() override;

    // Marks the level as won (the next step then moves on to the next level index).
    void SetLevelComlete(bool aComplete) { _complete = aComplete; }
    // The reward text: CoinsForLevel as a plain integer.
    void SetCoins();
    // The reward button is interactable only while a rewarded ad is ready; the next-level button
    // is put up.
    void UpdateRewardButtonState();
    // The next-level step. Refused while the level's coins are still flying into the wallet and
    // while a level load runs, so a second press pays nothing and starts no second load.
    void StartGame();
    bool IsPaying() const { return _paying; }

    bool IsLevelComlete() const { return _complete; }
    // How often the screen was shown in the run.
    int Shows() const { return _shows; }
    bool IsVisible() const;
    const Platform::Ref<CompleteView>& View() const { return _view; }

private:
    void CoinsPaid();
    void LevelLoaded();

    Platform::Ref<CompleteView> _view;
    bool _complete = false;
    bool _paying = false;
    int _rollerValue = 0;
    int _shows = 0;
};

} // namespace Zumbrat
