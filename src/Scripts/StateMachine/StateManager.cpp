/*
 * Owns the state machine and forwards calls to it. Awake builds the machine and hooks its
 * callbacks, CreateStates fills it, and ChangeState then drives it. Calls made before Awake or
 * after OnDestroy find no machine and do nothing.
 */
#include "Scripts/StateMachine/StateManager.h"

#include "Scripts/StateMachine/BossState.h"
#include "Scripts/StateMachine/FailedState.h"
#include "Scripts/StateMachine/FinishState.h"
#include "Scripts/StateMachine/LobbyState.h"
#include "Scripts/StateMachine/PlayState.h"
#include "Scripts/StateMachine/TimeUpState.h"

namespace Zumbrat {

void StateManager::Awake() {
    // Nothing of its own is injected, so it needs no injector to be created.
    _gameStateMachine = std::make_unique<GameStateMachine>();
    _gameStateMachine->OnUpdateStates = [this] { UpdateStates(); };
    _gameStateMachine->OnEnterState = [this] { UpdateStateName(); };
}

void StateManager::OnDisable() {
    if (!_gameStateMachine) return;
    // The callbacks capture this object by raw pointer. Once they are cleared the machine can
    // still switch states, but the mirrored fields keep their last values.
    _gameStateMachine->OnUpdateStates = nullptr;
    _gameStateMachine->OnEnterState = nullptr;
}

void StateManager::OnDestroy() { _gameStateMachine.reset(); }

void StateManager::CreateStates() {
    GameStateMachine::States states;
    states[StateEnum::LobbyState] = std::make_shared<LobbyState>();
    states[StateEnum::PlayState] = std::make_shared<PlayState>();
    states[StateEnum::TimeUpState] = std::make_shared<TimeUpState>();
    states[StateEnum::BossState] = std::make_shared<BossState>();
    states[StateEnum::FinishState] = std::make_shared<FinishState>();
    states[StateEnum::FailedState] = std::make_shared<FailedState>();
    // Handing over the whole map raises OnUpdateStates once instead of once per state.
    AddStates(states);
}

void StateManager::AddStates(const GameStateMachine::States& aStates) {
    if (_gameStateMachine) _gameStateMachine->SetStates(aStates);
}

void StateManager::ChangeState(StateEnum aStateName) {
    if (_gameStateMachine) _gameStateMachine->Enter(aStateName);
}

// Needs no null check, because it is called from the machine's own callback.
void StateManager::UpdateStates() { _stateNames = _gameStateMachine->CurrentStateNames(); }

void StateManager::UpdateStateName() { _currentState = _gameStateMachine->CurrentStateName(); }

} // namespace Zumbrat
