#pragma once
// The scene component that owns the game-flow machine; registered for injection so screens and
// services can switch states. The two mirrored fields only show the machine for inspection.
#include "Platform/Scene/Behaviour.h"
#include "Scripts/StateMachine/GameStateMachine.h"
#include "Scripts/StateMachine/StateEnum.h"

#include <memory>
#include <vector>

namespace Zumbrat {

class StateManager : public Platform::Behaviour {
public:
    void Awake() override;
    void OnDisable() override;
    // The states hold scene objects (the game, the camera, this manager): they go with it.
    void OnDestroy() override;

    // Creates the six states (after the scenarios exist: some look services up) and hands them
    // to the machine.
    void CreateStates();
    void AddStates(const GameStateMachine::States& aStates);
    // The machine's Enter.
    void ChangeState(StateEnum aStateName);

    StateEnum CurrentState() const { return _currentState; }
    StateEnum CurrentStateName() const { return _gameStateMachine ? _gameStateMachine->CurrentStateName() : StateEnum::Empty; }
    const std::vector<StateEnum>& StateNames() const { return _stateNames; }
    GameStateMachine* Machine() const { return _gameStateMachine.get(); }

private:
    void UpdateStates();
    void UpdateStateName();

    StateEnum _currentState = StateEnum::Empty;
    std::vector<StateEnum> _stateNames;
    std::unique_ptr<GameStateMachine> _gameStateMachine;
};

} // namespace Zumbrat
