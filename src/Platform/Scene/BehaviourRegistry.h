#pragma once
// The lifecycle bookkeeping behind the hooks: per frame phase (fixed, frame, late) the list of
// behaviours that get that step (enabled and active, overriding that hook, ordered by
// ExecutionOrder then enable order), the queue of pending Start
// calls, and the creation-batch queue. Lists are iterated by index over stable arrays: entries
// removed during a pass are blanked and compacted afterwards, entries added during a pass join
// after it, so the per-frame path allocates nothing.
#include <cstddef>
#include <memory>

namespace Platform {

class Behaviour;

class BehaviourRegistry {
public:
    static void Register(const std::shared_ptr<Behaviour>& aBehaviour);
    static void Unregister(const Behaviour& aBehaviour);
    static void QueueStart(const std::shared_ptr<Behaviour>& aBehaviour);

    // Start for every queued behaviour still enabled and active (also those queued meanwhile).
    static void RunPendingStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();

    static std::size_t RegisteredCount();
    static std::size_t PendingStartCount();

    // Creation batches (see CreationBatch).
    static void OpenBatch();
    static void CloseBatch();
    static bool BatchOpen();
    static void QueueBatchActivation(const std::shared_ptr<Behaviour>& aBehaviour);
    static void AddBatchEndHandler(void (*aHandler)());
};

} // namespace Platform
