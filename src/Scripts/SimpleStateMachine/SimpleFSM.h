#pragma once
// A simple state machine over state objects: each entry names its state by a SimpleID asset.
// Changing state switches the old state's object off (then OnExit), the new one on (then
// OnEnter); Tick runs the current state. Entries without a state object are logged and skipped.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Scripts/SimpleStateMachine/SimpleID.h"
#include "Scripts/SimpleStateMachine/SimpleState.h"

#include <string>
#include <vector>

namespace Zumbrat {

struct StateFSM {
    std::string description;
    Platform::Ref<SimpleID> id;
    Platform::Ref<SimpleState> state;
};

class SimpleFSM : public Platform::Behaviour {
public:
    Platform::Ref<SimpleID> startState; // may be empty: the first entry starts then
    std::vector<StateFSM> states;

    // Once: OnCreate of every state, each state's object switched off.
    void Initialize();
    void RunDefaultState() { ChangeState(DefaultId()); }
    // Warns "State {0} not found!" and keeps the current state for an unknown id.
    void ChangeState(const Platform::Ref<SimpleID>& aId);
    void Tick();
    // Back to the start state, once initialised.
    void Clear();
    // The first entry with that very id, -1 when none.
    int FindState(const Platform::Ref<SimpleID>& aId) const;
    // The current state's id; empty without a current state.
    Platform::Ref<SimpleID> Current() const { return _hasState ? _current.id : Platform::Ref<SimpleID>(); }

    void Awake() override { Initialize(); }

private:
    Platform::Ref<SimpleID> DefaultId() const;

    StateFSM _current;
    bool _hasState = false;
    bool _isInitialized = false;
};

} // namespace Zumbrat
