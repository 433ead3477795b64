/*
 * Runs one state at a time from a list of entries. Initialize prepares the states and switches
 * their objects off, ChangeState moves between them, and Tick reaches only the current one. Clear
 * goes through ChangeState as well, so it leaves and enters the start state even when that is
 * already current.
 */
#include "Scripts/SimpleStateMachine/SimpleFSM.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Log/Debug.h"

namespace Zumbrat {

void SimpleFSM::Initialize() {
    if (_isInitialized) return;
    for (const StateFSM& entry : states) {
        if (!entry.state) {
            A::Warning("SimpleFSM: the state `" + entry.description + "` has no state object.");
            continue;
        }
        // Runs before the object is switched off, and gives the state its machine and root before
        // any OnEnter.
        entry.state->OnCreate(*this, gameObject());
        entry.state->gameObject().SetActive(false);
    }
    _isInitialized = true;
}

int SimpleFSM::FindState(const Platform::Ref<SimpleID>& aId) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].id && states[i].id == aId) return static_cast<int>(i);
    // An empty id also ends here, so ChangeState warns and keeps its state.
    return -1;
}

void SimpleFSM::ChangeState(const Platform::Ref<SimpleID>& aId) {
    const int index = FindState(aId);
    if (index < 0 || !states[static_cast<std::size_t>(index)].state) {
        // The engine's warning, with the id in its text form; an empty id reads as nothing.
        Platform::Debug::LogWarning("State " + (aId ? aId->ToString() : std::string()) + " not found!");
        return;
    }
    if (_hasState && _current.state) {
        _current.state->gameObject().SetActive(false);
        _current.state->OnExit();
    }
    // This is a copy of the entry, so later edits to the list do not alter the running state.
    _current = states[static_cast<std::size_t>(index)];
    _current.state->gameObject().SetActive(true);
    _hasState = true;
    // Comes last, so that OnEnter finds its object on and Current() giving its own id.
    _current.state->OnEnter();
}

void SimpleFSM::Tick() {
    if (_hasState && _current.state) _current.state->OnTick();
}

void SimpleFSM::Clear() {
    if (_isInitialized) ChangeState(DefaultId());
}

Platform::Ref<SimpleID> SimpleFSM::DefaultId() const {
    if (startState) return startState;
    return states.empty() ? Platform::Ref<SimpleID>() : states.front().id;
}

} // namespace Zumbrat
