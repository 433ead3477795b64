/*
 * Keeps the states in a map and a raw pointer to the active one. A switch goes through Enter,
 * which lets ChangeState run the old state's Exit and look up the new one, then enters it and
 * tells the listener.
 */
#include "Scripts/StateMachine/GameStateMachine.h"

#include "Libraries/Hivekit/Utils/A.h"

#include <string>

namespace Zumbrat {

void GameStateMachine::SetStates(const States& aStates) {
    _states = aStates;
    if (OnUpdateStates) OnUpdateStates();
}

void GameStateMachine::AddState(StateEnum aId, std::shared_ptr<IState> aState) {
    _states[aId] = std::move(aState);
    if (OnUpdateStates) OnUpdateStates();
}

void GameStateMachine::RemoveStates() {
    _states.clear();
    _activeState = nullptr;
    if (OnUpdateStates) OnUpdateStates();
}

void GameStateMachine::Enter(StateEnum aId) {
    // Returns before ChangeState: with FailedState active, entering FinishState runs no Exit, so
    // the lost screen already scheduled still appears.
    if (IsLevelEnd(aId) && _activeState && IsLevelEnd(_activeStateType)) {
        A::Warning("The level has ended already (" + std::string(StateEnumName(_activeStateType)) + "); " +
                       std::string(StateEnumName(aId)) + " is ignored.",
                   "[GameStateMachine]");
        return;
    }
    IState* state = ChangeState(aId);
    if (state) state->Enter();
    if (OnEnterState) OnEnterState();
}

IState* GameStateMachine::ChangeState(StateEnum aId) {
    // Exit comes before the lookup, so an unknown id still leaves the old state and the machine
    // ends with none active.
    if (auto* exitable = dynamic_cast<IExitableState*>(_activeState)) exitable->Exit();
    _activeState = GetState(aId);
    _activeStateType = aId;
    return _activeState;
}

IState* GameStateMachine::GetState(StateEnum aId) const {
    const auto found = _states.find(aId);
    if (found == _states.end()) {
        // A missing id is a programming error; reported instead of failing the frame.
        A::Error("No state " + std::to_string(static_cast<int>(aId)) + " in the machine.", "[GameStateMachine]");
        return nullptr;
    }
    return found->second.get();
}

std::vector<StateEnum> GameStateMachine::CurrentStateNames() const {
    std::vector<StateEnum> names;
    names.reserve(_states.size());
    // The map is ordered by key, so the ids come out ascending.
    for (const auto& [id, state] : _states) names.push_back(id);
    return names;
}

} // namespace Zumbrat
