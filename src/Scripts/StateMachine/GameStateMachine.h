#pragma once
// The game-flow machine: states by StateEnum, one of them active.
#include "Scripts/StateMachine/IState.h"
#include "Scripts/StateMachine/StateEnum.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Zumbrat {

class GameStateMachine {
public:
    using States = std::map<StateEnum, std::shared_ptr<IState>>;

    // Raised whenever the set of states changes / after every state entry.
    std::function<void()> OnUpdateStates;
    std::function<void()> OnEnterState;

    // Replaces every state by those of aStates.
    void SetStates(const States& aStates);
    void AddState(StateEnum aId, std::shared_ptr<IState> aState);
    void RemoveStates();

    // ChangeState, then the state's Enter, then OnEnterState. An active state may be entered
    // again, with one exception: a level ends once. While the active state is FinishState or
    // FailedState, entering either of them is ignored (with a warning), so props landing after
    // the boss's escape cannot turn a loss into a win, and no second complete screen is
    // scheduled.
    void Enter(StateEnum aId);
    static bool IsLevelEnd(StateEnum aId) { return aId == StateEnum::FinishState || aId == StateEnum::FailedState; }
    // Leaves the active state (Exit when it has one) and makes aId active; returns it.
    IState* ChangeState(StateEnum aId);
    // The state under aId; null when there is none.
    IState* GetState(StateEnum aId) const;
    IState* GetCurrentState() const { return _activeState; }
    // The active state's id; Empty while none is active.
    StateEnum CurrentStateName() const { return _activeState ? _activeStateType : StateEnum::Empty; }
    std::vector<StateEnum> CurrentStateNames() const;

private:
    States _states;
    IState* _activeState = nullptr; // points into _states
    StateEnum _activeStateType = StateEnum::Empty;
};

} // namespace Zumbrat
