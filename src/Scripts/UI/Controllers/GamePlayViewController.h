#pragma once
// The gameplay HUD's controller. It makes the HUD's view (hidden, its entity added to the
// engine) and hides it after every level load. Until the HUD's controls exist a driver raises the shoot press and the time-up choices through Shoot, NoThanksClicked and
// RewardTimeAdded, and the setters only keep their last values (and count the popups) for
// whoever reads them; the calls of the game flow are also noted in Calls(), in order.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Scripts/StateMachine/StateEnum.h"
#include "Scripts/UI/Controllers/IController.h"

#include <functional>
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
    Platform::Event<> OnShootEvent;
    // The time-up offer's decline: one action, set by the time-up state, run once.
    Platform::Callback<> OnNoThanksClicked;
    Platform::Event<> OnRewardTimeAdded;

    static constexpr const char* kViewPath = "UI/GamePlayView/GamePlayView";

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&GamePlayViewController::Game_),
                                               Hivekit::Inject::InjectField(&GamePlayViewController::LevelManager_)};

    // Injects, makes the view and hides it, subscribes to the level manager's
    // EventFinishLoading (the HUD hides and forgets the last level's boss, failure and prepare
    // states) and adds the view's entity to the engine.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;

    void Shoot() { OnShootEvent(); }
    void NoThanksClicked() { OnNoThanksClicked.Invoke(); }
    void RewardTimeAdded() { OnRewardTimeAdded(); }

    // Activates or deactivates the move hint (the movement system shows it after idle play).
    void ShowMoveTutor(bool aVisible);

    // The shoot button: held from a press until its release or ResetShootHold. The boss fight
    // reads it every frame.
    bool ShootHold() const { return _shootHold; }
    void SetShootHold(bool aHeld) {
        if (aHeld && !_shootHold) Shoot();
        _shootHold = aHeld;
    }
    void ResetShootHold() {
        _shootHold = false;
        _calls.push_back("ResetShootHold");
    }

    // The screen's state: play, the time-up offer (TimeUpState) or the boss fight.
    void SetState(StateEnum aState) {
        _state = aState;
        _calls.push_back("SetState");
    }
    void SetBossBattleAction(std::function<void()> aAction) { OnNoThanksClicked.Set(std::move(aAction)); }
    void SetBossSprite(const std::string& aSprite) {
        _bossSprite = aSprite;
        _calls.push_back("SetBossSprite");
    }
    void SetBossPrepareState() {
        _bossPrepare = true;
        _calls.push_back("SetBossPrepareState");
    }
    void PlayTimeUpSound() {
        ++_timeUpSounds;
        _calls.push_back("PlayTimeUpSound");
    }
    // The failure vignette, after which the HUD hides.
    void SetFailedState() {
        _failed = true;
        _calls.push_back("SetFailedState");
    }

    // The timer label, in whole seconds (every frame while the countdown runs).
    void UpdateTimer(int aSeconds) { _timerSeconds = aSeconds; }
    void SetTimerVisible(bool aVisible) { _timerVisible = aVisible; }

    // The boss fight's counters: items left to fire and the boss's health. SetBossHealth sets
    // the bar's range (100 %), UpdateBossHealth its value.
    void SetItemsCount(int aCount) {
        _itemsCount = aCount;
        _calls.push_back("SetItemsCount");
    }
    void SetBossHealth(int aHealth) {
        _bossHealth = aHealth;
        _bossHealthValue = aHealth;
        _calls.push_back("SetBossHealth");
    }
    void UpdateBossHealth(int aHealth) { _bossHealthValue = aHealth; }
    int ItemsCount() const { return _itemsCount; }
    int BossHealth() const { return _bossHealth; }
    int BossHealthValue() const { return _bossHealthValue; }
    // The bar's percentage: health over the range, held to 0..100. A range of 0 or less (a
    // boss given the items left minus 10 with 10 items or fewer) shows 100 % while the boss
    // lives and 0 % after, never an infinite or overfull bar.
    float BossHealthPercent() const { return HealthPercent(_bossHealthValue, _bossHealth); }
    static float HealthPercent(int aHealth, int aRange);

    bool IsVisible() const;
    bool IsMoveTutorVisible() const;
    const Platform::Ref<GamePlayView>& View() const { return _view; }
    StateEnum State() const { return _state; }
    const std::string& BossSprite() const { return _bossSprite; }
    bool IsBossPrepareState() const { return _bossPrepare; }
    bool IsFailedState() const { return _failed; }
    int TimeUpSounds() const { return _timeUpSounds; }
    int TimerSeconds() const { return _timerSeconds; }
    bool IsTimerVisible() const { return _timerVisible; }
    const std::vector<std::string_view>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

    // The experience bar and its gain popup.
    void SetMaxValue(float aValue) { _maxValue = aValue; }
    void SetCurrentValue(float aValue) { _currentValue = aValue; }
    void SetLevel(int aLevel) { _level = aLevel; }
    void ShowPopupText(float aValue) {
        _lastPopup = aValue;
        ++_popups;
    }
    float MaxValue() const { return _maxValue; }
    float CurrentValue() const { return _currentValue; }
    int Level() const { return _level; }
    float LastPopup() const { return _lastPopup; }
    int Popups() const { return _popups; }

private:
    void ResetLevelState();

    Platform::Ref<GamePlayView> _view;
    StateEnum _state = StateEnum::Empty;
    std::string _bossSprite;
    bool _bossPrepare = false;
    bool _failed = false;
    int _timeUpSounds = 0;
    int _timerSeconds = 0;
    bool _timerVisible = true;
    std::vector<std::string_view> _calls;
    bool _shootHold = false;
    int _itemsCount = 0;
    int _bossHealth = 0;
    int _bossHealthValue = 0;
    float _maxValue = 0.0f;
    float _currentValue = 0.0f;
    int _level = 0;
    float _lastPopup = 0.0f;
    int _popups = 0;
};

} // namespace Zumbrat
