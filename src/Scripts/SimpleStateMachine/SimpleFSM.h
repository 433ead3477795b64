#pragma once
// A simple state machine over state objects: each entry names its state by a SimpleID asset,
// matched by identity (one object per asset path, so two assets of one name stay apart).
// Changing state switches the old state's object off (then OnExit), the new one on (then
// OnEnter); Tick runs the current state. Entries without a state object are logged and skipped.
// Data files place it as "Zumbrat.SimpleFSM" with its states on objects of the same file:
//   {"type": "Zumbrat.SimpleFSM", "fields": {"startState": "Fsm/Walk", "states": [
//       {"description": "idle", "id": "Fsm/Idle", "state": {"ref": 2}}, ...]}}
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/SimpleStateMachine/SimpleID.h"
#include "Scripts/SimpleStateMachine/SimpleState.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

struct StateFSM {
    std::string description;
    Platform::Ref<SimpleID> id;        // an asset, by resource path in data files
    Platform::Ref<SimpleState> state;  // a component of the same file ({"ref": id})

    static constexpr auto kFields = std::tuple{
        Platform::Field{"description", &StateFSM::description},
        Platform::Field{"id", &StateFSM::id},
        Platform::Field{"state", &StateFSM::state},
    };
};

class SimpleFSM : public Platform::Behaviour {
public:
    Platform::Ref<SimpleID> startState; // may be empty: the first entry starts then
    std::vector<StateFSM> states;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"startState", &SimpleFSM::startState},
        Platform::Field{"states", &SimpleFSM::states},
    };

    // Once: OnCreate of every state, each state's object switched off.
    void Initialize();
    void RunDefaultState() { ChangeState(DefaultId()); }
    // Warns "State {0} not found!" (the id as "name (SimpleID)") and keeps the current state
    // for an unknown id.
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
