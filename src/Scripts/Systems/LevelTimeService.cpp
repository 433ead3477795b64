/*
 * Runs the level countdown and tells the HUD, the state manager and its own listeners about it.
 * Taps, rewards and growth all lead into StartTimer, which loads _timer from _levelTime; Execute
 * then drains it each frame. Callers that want another length must therefore write _levelTime
 * before calling StartTimer.
 */
#include "Scripts/Systems/LevelTimeService.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Core/Time.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

namespace Zumbrat {

LevelTimeService::~LevelTimeService() { Unsubscribe(); }

void LevelTimeService::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) {
        _lobby = menu->Get<LobbyViewController>();
        _gamePlay = menu->Get<GamePlayViewController>();
    }
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();

    if (_lobby) _lobby->OnTapToStartClicked.Add(this, &LevelTimeService::StartTimer);
    if (_gamePlay) _gamePlay->OnRewardTimeAdded.Add(this, &LevelTimeService::AddBonusTime);
    if (_levelProvider) _levelProvider->OnPlayerScaled.Add(this, &LevelTimeService::SetTutorTime);
}

void LevelTimeService::RemovedFromEngine() { Unsubscribe(); }

void LevelTimeService::Unsubscribe() {
    if (_lobby) _lobby->OnTapToStartClicked.Remove(this, &LevelTimeService::StartTimer);
    if (_gamePlay) _gamePlay->OnRewardTimeAdded.Remove(this, &LevelTimeService::AddBonusTime);
    if (_levelProvider) _levelProvider->OnPlayerScaled.Remove(this, &LevelTimeService::SetTutorTime);
    // Releasing the pointers makes a second call, from the destructor after removal, harmless.
    _lobby.reset();
    _gamePlay.reset();
    _levelProvider.reset();
}

bool LevelTimeService::IsTutorLevel() const {
    if (!_levelProvider) return false;
    const auto& level = _levelProvider->LevelComponent();
    return level && level->TutorLevel;
}

void LevelTimeService::Execute() {
    if (!_started) return;
    _timer -= Platform::Time::deltaTime();
    // Truncated toward zero: the last second shows 0.
    if (_gamePlay) _gamePlay->UpdateTimer(static_cast<int>(_timer));
    if (_timer <= 0.0f) {
        // Cleared before the state change and the event, so a handler that restarts the countdown
        // is not undone on return.
        _started = false;
        if (StateManager_) StateManager_->ChangeState(StateEnum::TimeUpState);
        OnTimeComplete();
    }
}

void LevelTimeService::StartTimer() {
    // Leaves _started and _timer untouched, so Execute stays idle until SetTutorTime opens the
    // way.
    if (IsTutorLevel() && !_tutorTimerStated) {
        if (_gamePlay) _gamePlay->SetTimerVisible(false);
        return;
    }
    _started = true;
    _timer = static_cast<float>(_levelTime);
    if (_gamePlay) {
        _gamePlay->SetTimerVisible(true);
        _gamePlay->UpdateTimer(static_cast<int>(_timer));
    }
    _bonusTimeIsGetting = false;
}

void LevelTimeService::AddBonusTime() {
    // Replaces the level time instead of adding to it, and the 15 stays there until another write.
    _levelTime = kBonusTime;
    StartTimer();
    if (StateManager_) StateManager_->ChangeState(StateEnum::PlayState);
    OnBonusTimeAdded();
    // Has to follow StartTimer, which clears this flag.
    _bonusTimeIsGetting = true;
}

void LevelTimeService::SetTutorTime(int aLevel) {
    // Only an exact 10 counts; growth reported as 9 or 11 does nothing.
    if (aLevel != kTutorSize || !IsTutorLevel()) return;
    // Must be set before StartTimer, which would otherwise hide the timer and return.
    _tutorTimerStated = true;
    _levelTime = kTutorTime;
    StartTimer();
    if (_gamePlay) _gamePlay->SetTimerVisible(true);
}

} // namespace Zumbrat
