#pragma once
// The gameplay HUD's controller. It makes the HUD's view (hidden, its entity added to the
// engine), hides it after every level load, and is driven by the game-flow states and the
// services through its setters: the panels of each state, the experience bar, the timer, the
// boss bar and item count, the floating gains, the move hint, the time-up offer and the failure
// vignette. It raises OnShootEvent on each press of the shoot button and OnRewardTimeAdded when
// the add-time ad has paid out; the time-up state stores its decline action in
// OnNoThanksClicked, which the decline button runs once.
//
// The setters also keep the last values they were given (bar, level, gains, timer, boss bar,
// state) for whoever reads them, and the game flow's calls are noted in Calls(), in order; the
// texts are the view's labels.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Scripts/StateMachine/StateEnum.h"
#include "Scripts/UI/Controllers/IController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Zumbrat {

class Game;
class GamePlayView;
class LevelManager;

class GamePlayViewController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/GamePlayView/GamePlayView";
    // From SetFailedState to the vignette, and how long it shows before the HUD hides.
    static constexpr float kVignetteDelay = 1.0f;
    static constexpr float kVignetteTime = 0.5f;

    Platform::Event<> OnShootEvent;
    // The time-up offer's decline: one action, set by the time-up state, run once.
    Platform::Callback<> OnNoThanksClicked;
    Platform::Event<> OnRewardTimeAdded;

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&GamePlayViewController::Game_),
                                               Hivekit::Inject::InjectField(&GamePlayViewController::LevelManager_)};

    // Injects, makes the view and hides it, subscribes to the level manager's
    // EventFinishLoading (the HUD hides and forgets the last level's hold and failure), adds the
    // view's entity to the engine and wires the shoot press and the two buttons of the time-up
    // offer.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;

    // The panels of a state: play (game panel), time-up (the offer), boss (the fight panel,
    // after the HUD's "ReStart" trigger); other states change nothing.
    void SetState(StateEnum aState);
    void SetBossPrepareState();
    // The boss portrait: the sprite asset at aSpritePath (none for an empty path).
    void SetBossSprite(const std::string& aSpritePath);
    void PlayTimeUpSound();
    // The failure vignette 1 s from now, for 0.5 s, then the HUD hides.
    void SetFailedState();
    void SetBossBattleAction(std::function<void()> aAction) { OnNoThanksClicked.Set(std::move(aAction)); }

    // The shoot button: held from a press until its release.
    bool ShootHold() const;
    void ResetShootHold();
    // Holds or lets go as a finger on the shoot button would (a new hold raises OnShootEvent).
    void SetShootHold(bool aHeld);
    // Raises OnShootEvent (the view's press).
    void Shoot() { OnShootEvent(); }
    // The time-up offer's buttons.
    void NoThanskClicked();
    void RewardTimeClicked();
    // Drivers of the same two choices without the buttons: the decline, and the ad's payout.
    void NoThanksClicked() { NoThanskClicked(); }
    void RewardTimeAdded() { RewardAdded(); }

    // The timer label, in whole seconds, and whether it shows.
    void UpdateTimer(int aSeconds);
    void SetTimerVisible(bool aVisible);

    // The boss bar: SetBossHealth sets its range and fills it ("100%"), UpdateBossHealth moves
    // it ("25.00%").
    void SetBossHealth(int aHealth);
    void UpdateBossHealth(int aHealth);
    void SetItemsCount(int aCount);

    // Activates or deactivates the move hint (the movement system shows it after idle play).
    void ShowMoveTutor(bool aVisible);

    // The experience bar, its level and its gain popup.
    void SetMaxValue(float aValue);
    void SetCurrentValue(float aValue);
    void SetLevel(int aLevel);
    void ShowPopupText(float aValue);
    // Bar 0, level 1, target 100, current 0.
    void Reset();

    bool IsVisible() const;
    bool IsMoveTutorVisible() const;
    bool IsTimerVisible() const;
    const Platform::Ref<GamePlayView>& View() const { return _view; }
    int BossHealth() const { return _bossHealth; }
    // The bar's percentage: health over the range, held to 0..100; a range of 0 or less shows
    // 100 while the boss lives and 0 after.
    float BossHealthPercent() const { return HealthPercent(_bossHealthValue, _bossHealth); }
    static float HealthPercent(int aHealth, int aRange);
    StateEnum State() const { return _state; }
    const std::string& BossSprite() const { return _bossSprite; }
    bool IsBossPrepareState() const;
    bool IsFailedState() const { return _failed; }
    int TimeUpSounds() const { return _timeUpSounds; }
    int TimerSeconds() const { return _timerSeconds; }
    const std::vector<std::string_view>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    int BossHealthValue() const { return _bossHealthValue; }
    int ItemsCount() const { return _itemsCount; }

    float MaxValue() const { return _maxValue; }
    float CurrentValue() const { return _currentValue; }
    int Level() const { return _level; }
    float LastPopup() const { return _lastPopup; }
    int Popups() const { return _popups; }

private:
    void RewardAdded();
    void ResetLevelState();

    Platform::Ref<GamePlayView> _view;
    // Delayed steps reach the controller only while this lives (it ends with the controller).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Without a view the hold is kept here.
    bool _shootHold = false;
    int _bossHealth = 0;
    int _bossHealthValue = 0;
    int _itemsCount = 0;
    StateEnum _state = StateEnum::Empty;
    std::string _bossSprite;
    bool _failed = false;
    int _timeUpSounds = 0;
    int _timerSeconds = 0;
    // The timer is set every frame and its text changes once a second: the text of the latest
    // seconds formatted is kept (it depends on nothing else), the label still set every time.
    int _timerTextSeconds = 0;
    std::string _timerText;
    std::vector<std::string_view> _calls;
    float _maxValue = 0.0f;
    float _currentValue = 0.0f;
    int _level = 0;
    float _lastPopup = 0.0f;
    int _popups = 0;
};

} // namespace Zumbrat
