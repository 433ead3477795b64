/*
 * Wraps a function and its delay in a DelayedCall and hands it to a single scenario per context,
 * which counts it down during the root's Execute.
 */
#include "Libraries/Hivekit/Core/KivDelayed.h"

#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Context.h"

#include <utility>

namespace Hivekit::Core {
namespace {

struct DelayedState {
    bool _isInitialized = false;
    std::shared_ptr<KivDelayedCallScenario> _scenario;
};

DelayedState& State() { return Platform::Context::Current().Get<DelayedState>(); }

} // namespace

KivDelayedCallScenario& KivDelayed::Scenario() {
    auto& state = State();
    if (!state._isInitialized) {
        // The root holds the scenario for the rest of the run; it is never removed.
        state._scenario = KivEngine::Add<KivDelayedCallScenario>(-1);
        // Set only once Add has returned, so an Add that throws leaves the flag false and the next
        // request tries again.
        state._isInitialized = true;
    }
    return *state._scenario;
}

DelayedCallPtr KivDelayed::Call(float aDelay, std::function<void()> aFunc) {
    auto call = std::make_shared<DelayedCall<>>();
    call->SetProcess(std::move(aFunc));
    return Schedule(std::move(call), aDelay);
}

void KivDelayed::AddToScenario(DelayedCallPtr aCall) { Scenario().Add(std::move(aCall)); }

} // namespace Hivekit::Core
