/*
 * Builds state objects from a preset, then moves between them by index and runs the current one
 * each frame. Awake fills the state and transition lists through AddState and AddTransition;
 * PerformState checks a requested move and leaves the change to Switch. Transitions refer to
 * states by their position in the list, so removing a state has to renumber them. The current
 * index and the current state handle describe the same state and must change together.
 */
#include "Libraries/Hivekit/Fsm/KivFsmAgent.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Loading/Instantiate.h"

#include <algorithm>

namespace Hivekit::Fsm {

// With no current state the index is -1, so the warnings show "-1" as the name.
std::string KivFsmAgent::StateName(int aIndex) const {
    // Indices come from callers and presets: an index outside the states is named by its number.
    if (aIndex < 0 || aIndex >= static_cast<int>(_states.size()) || !_states[static_cast<std::size_t>(aIndex)])
        return std::to_string(aIndex);
    return _states[static_cast<std::size_t>(aIndex)]->name();
}

void KivFsmAgent::AddState(const Platform::Ref<KivFsmState>& aState, bool aIsDefault) {
    // Refusing null here keeps null entries out of the list, which Switch relies on when it uses
    // an entry unchecked.
    if (!aState) return;
    if (Contains(aState)) {
        if (debugLog) A::Warning("Can't to add state `" + aState->name() + "` because it is already exists!");
        return;
    }
    _states.push_back(aState);
    if (!aIsDefault) return;
    // A second default replaces the first as current, so only one state object stays active.
    if (_currentState) {
        _currentState->Exit();
        _currentState->gameObject().SetActive(false);
    }
    // The state has just been appended, so its index is the last one.
    _currentStateIndex = static_cast<int>(_states.size()) - 1;
    _currentState = aState;
    // Index, handle and active flag are set before Enter, so code in Enter already sees this state
    // as current.
    aState->gameObject().SetActive(true);
    aState->Enter();
}

void KivFsmAgent::AddTransition(int aFromStateIndex, int aToStateIndex) {
    if (debugLog && ContainsTransition(aFromStateIndex, aToStateIndex))
        A::Warning("Transition from `" + StateName(aFromStateIndex) + "` to `" + StateName(aToStateIndex) + " already exists!");
    _transitions.push_back({aFromStateIndex, aToStateIndex});
}

bool KivFsmAgent::ContainsTransition(int aFromStateIndex, int aToStateIndex) const {
    return std::find(_transitions.begin(), _transitions.end(), Pair{aFromStateIndex, aToStateIndex}) != _transitions.end();
}

bool KivFsmAgent::Contains(const Platform::Ref<KivFsmState>& aState) const {
    return std::find(_states.begin(), _states.end(), aState) != _states.end();
}

void KivFsmAgent::RemoveTransition(int aFromStateIndex, int aToStateIndex) {
    const auto found = std::find(_transitions.begin(), _transitions.end(), Pair{aFromStateIndex, aToStateIndex});
    // A pair added twice needs two removals before ContainsTransition turns false.
    if (found != _transitions.end()) _transitions.erase(found);
}

void KivFsmAgent::RemoveState(const Platform::Ref<KivFsmState>& aState) {
    // A copy: the caller may pass CurrentState(), which is reset below.
    const Platform::Ref<KivFsmState> state = aState;
    const auto found = std::find(_states.begin(), _states.end(), state);
    if (found == _states.end()) return;
    // Taken before the erase, since the comparisons and the renumbering below need the old
    // position.
    const int index = static_cast<int>(found - _states.begin());
    if (index == _currentStateIndex) {
        // Never leave a destroyed state current: it would go on being executed.
        state->Exit();
        _currentState = {};
        _currentStateIndex = -1;
    } else if (index < _currentStateIndex) {
        // The current state sits behind the removed one and moves down with it: removing 1 while 3
        // is current makes the current index 2.
        --_currentStateIndex;
    }
    Platform::Object::Destroy(state->gameObjectRef());
    _states.erase(found);
    for (auto pair = _transitions.rbegin(); pair != _transitions.rend();) {
        if (pair->from == index || pair->to == index) {
            // A reverse iterator's base lies one past its element, so std::next(pair).base() is
            // the element itself. Wrapping what erase returns continues with the pair before it.
            pair = decltype(pair)(_transitions.erase(std::next(pair).base()));
            continue;
        }
        ++pair;
    }
    // The later states moved down by one; their pairs follow them.
    for (Pair& pair : _transitions) {
        // Removing state 1 from 0-1, 1-2 and 2-0 drops the first two pairs above and turns 2-0
        // into 1-0 here.
        if (pair.from > index) --pair.from;
        if (pair.to > index) --pair.to;
    }
}

// aToStateIndex must lie within the states; PerformState checks it. The old state exits while its
// object is still active. Switching to the state that is already current runs its Exit and then
// its Enter again.
void KivFsmAgent::Switch(int aToStateIndex) {
    if (_currentState) {
        _currentState->Exit();
        _currentState->gameObject().SetActive(false);
    }
    _currentStateIndex = aToStateIndex;
    _currentState = _states[static_cast<std::size_t>(aToStateIndex)];
    _currentState->gameObject().SetActive(true);
    _currentState->Enter();
}

bool KivFsmAgent::PerformState(int aToStateIndex, bool aForce) {
    // Checked apart from aForce, because forcing waives the transition but not the range.
    const bool known = aToStateIndex >= 0 && aToStateIndex < static_cast<int>(_states.size());
    // While there is no current state the index is -1, so a move needs aForce or a pair whose from
    // is -1.
    if (known && (aForce || ContainsTransition(_currentStateIndex, aToStateIndex))) {
        Switch(aToStateIndex);
        return true;
    }
    if (debugLog)
        A::Warning("Can't find transition from `" + StateName(_currentStateIndex) + "` to `" + StateName(aToStateIndex) +
                   "` state!");
    return false;
}

void KivFsmAgent::Clear() {
    // The current state is dropped before the objects are destroyed, so Update has nothing left to
    // run.
    _currentStateIndex = -1;
    _currentState = {};
    for (const auto& state : _states)
        if (state) Platform::Object::Destroy(state->gameObjectRef());
    _states.clear();
    _transitions.clear();
}

void KivFsmAgent::Awake() {
    // Without a preset this stays -1 and Update does nothing until a state is made current.
    _currentStateIndex = -1;
    if (!finiteStateMachinePreset) {
        A::Warning("KivFsmAgent `" + gameObject().name() + "` have no FSM preset.");
        return;
    }
    const KivFsmPreset& preset = *finiteStateMachinePreset;
    _defaultStateIndex = -1;
    // This is a preset index for now; it is mapped to the machine's own index once the states are
    // made.
    for (std::size_t i = 0; i < preset.states.size(); ++i) {
        if (preset.states[i].isDefault) {
            _defaultStateIndex = static_cast<int>(i);
            break;
        }
    }
    // A preset state that cannot be made is skipped; agentIndex maps preset indices to the
    // machine's, so the transitions of the states that were made still name the right ones.
    std::vector<int> agentIndex(preset.states.size(), -1);
    for (std::size_t i = 0; i < preset.states.size(); ++i) {
        const KivFsmPreset::StateItem& item = preset.states[i];
        A::Assert(static_cast<bool>(item.prefab), "KivFsmAgent: the state `" + item.name + "` has no template.");
        if (!item.prefab) continue;
        const Platform::Ref<Platform::GameObject> object = Platform::Instantiate(item.prefab, transform());
        if (!object) continue;
        object->setName(item.name);
        const Platform::Ref<KivFsmState> state = object->GetComponent<KivFsmState>();
        A::Assert(static_cast<bool>(state), "KivFsmAgent: the state `" + item.name + "` has no KivFsmState.");
        if (!state) {
            // The object was already placed under the agent, so it is destroyed to leave no child
            // without a state.
            Platform::Object::Destroy(object);
            continue;
        }
        // Create must come before AddState, which calls Enter at once on a default state.
        state->Create(gameObject());
        // Switched off before AddState, which switches a default state on again; the other order
        // would leave the default state inactive.
        object->SetActive(false);
        // The size before the append is the index the new state is about to get.
        agentIndex[i] = static_cast<int>(_states.size());
        AddState(state, item.isDefault);
    }
    // If the second of three states is skipped, agentIndex is {0, -1, 1}: the preset pair 2-0
    // becomes 1-0, and 0-1 is dropped. Indices outside the preset also give -1.
    const auto mapped = [&](int aPresetIndex) {
        return aPresetIndex >= 0 && aPresetIndex < static_cast<int>(agentIndex.size()) ? agentIndex[static_cast<std::size_t>(aPresetIndex)] : -1;
    };
    // Becomes -1 when the default state itself could not be made.
    if (_defaultStateIndex >= 0) _defaultStateIndex = mapped(_defaultStateIndex);
    for (const KivFsmPreset::TransitionItem& transition : preset.transitions) {
        const int from = mapped(transition.fromStateIndex);
        const int to = mapped(transition.toStateIndex);
        if (from < 0 || to < 0) continue;
        AddTransition(from, to);
    }
}

void KivFsmAgent::Update() {
    if (_currentStateIndex >= 0 && _currentState) _currentState->Execute();
}

} // namespace Hivekit::Fsm
