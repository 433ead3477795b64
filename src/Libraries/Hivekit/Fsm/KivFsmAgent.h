#pragma once
// A finite-state machine whose states are objects made from a KivFsmPreset. On waking it makes
// every state's template under its own object, keeps the allowed transitions as index pairs,
// enters the default state, and then runs the current state every frame. Exactly one state
// object is active while there is a current state. Removing a state renumbers the transitions
// and the current index that pointed past it, so the remaining pairs keep naming the same states.
#include "Libraries/Hivekit/Fsm/KivFsmPreset.h"
#include "Libraries/Hivekit/Fsm/KivFsmState.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Hivekit::Fsm {

class KivFsmAgent : public Platform::Behaviour {
public:
    struct Pair {
        int from = 0;
        int to = 0;
        bool operator==(const Pair&) const = default;
    };

    Platform::Ref<KivFsmPreset> finiteStateMachinePreset;
    // Enables the warnings of the operations below.
    bool debugLog = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"finiteStateMachinePreset", &KivFsmAgent::finiteStateMachinePreset},
        Platform::Field{"debugLog", &KivFsmAgent::debugLog},
    };

    int DefaultStateIndex() const { return _defaultStateIndex; }
    int CurrentStateIndex() const { return _currentStateIndex; }
    const Platform::Ref<KivFsmState>& CurrentState() const { return _currentState; }
    const std::vector<Platform::Ref<KivFsmState>>& States() const { return _states; }
    const std::vector<Pair>& Transitions() const { return _transitions; }

    // Appends a state not yet in the machine; a default state becomes current at once (the
    // state that was current is exited and switched off first).
    void AddState(const Platform::Ref<KivFsmState>& aState, bool aIsDefault);
    // Appends the pair, also when it is there already.
    void AddTransition(int aFromStateIndex, int aToStateIndex);
    bool ContainsTransition(int aFromStateIndex, int aToStateIndex) const;
    bool Contains(const Platform::Ref<KivFsmState>& aState) const;
    // Removes the first matching pair.
    void RemoveTransition(int aFromStateIndex, int aToStateIndex);
    // Destroys the state's object and drops its transitions; the current state is exited first
    // and leaves the machine without a current state.
    void RemoveState(const Platform::Ref<KivFsmState>& aState);
    // Switches to the state at aToStateIndex when a transition from the current state allows it
    // or aForce is set. False for an index outside the states.
    bool PerformState(int aToStateIndex, bool aForce = false);
    // No current state; every state's object destroyed; no states, no transitions.
    void Clear();

    void Awake() override;
    void Update() override;

private:
    std::string StateName(int aIndex) const;
    void Switch(int aToStateIndex);

    int _currentStateIndex = -1;
    int _defaultStateIndex = -1;
    std::vector<Platform::Ref<KivFsmState>> _states;
    Platform::Ref<KivFsmState> _currentState;
    std::vector<Pair> _transitions;
};

} // namespace Hivekit::Fsm
