#pragma once
// The scenario that counts delayed calls down, once per frame from the root's Execute walk.
// While it counts, calls added or killed (typically from inside a firing action) are queued and
// applied in order when the step ends, so the step never sees its list change under it.
#include "Libraries/Hivekit/Core/DelayedCall.h"
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <vector>

namespace Hivekit::Core {

class KivDelayedCallScenario : public KivScenario {
public:
    KivDelayedCallScenario();

    using KivScenario::Add;
    using KivScenario::Remove;

    // Lists the call (no duplicate check), or queues the addition during a step.
    void Add(DelayedCallPtr aDelayedCall);
    // Unlists the call if listed, or queues the removal during a step.
    void Remove(DelayedCallPtr aDelayedCall);
    // Empties the call list at once, without deferral.
    void Clear();

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    struct PendingCall {
        DelayedCallPtr call;
        PendingChange change;
    };

    // Raises this scenario's own counter for the length of a step and lowers it on every way
    // out, exceptions included, so the scenario can never stay locked.
    class CallLock {
    public:
        explicit CallLock(KivDelayedCallScenario& aScenario) : _scenario(aScenario) { ++_scenario._lockCount; }
        ~CallLock() { _scenario.UnlockCalls(); }
        CallLock(const CallLock&) = delete;
        CallLock& operator=(const CallLock&) = delete;

    private:
        KivDelayedCallScenario& _scenario;
    };

    void UnlockCalls();
    // One call's step; an action that throws is logged and counts as fired.
    static bool UpdateCall(DelayedCall<>& aCall, float aDeltaTime);

    int _lockCount = 0;
    std::vector<DelayedCallPtr> _delayedCalls;
    std::vector<PendingCall> _callPending;
};

} // namespace Hivekit::Core
