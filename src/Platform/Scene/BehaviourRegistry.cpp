#include "Platform/Scene/BehaviourRegistry.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/Behaviour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {
struct Entry {
    // Owning while listed: a behaviour unregistered during a pass stays alive (and its entry in
    // place, marked removed) until the pass ends, so the walk needs no copy per call.
    std::shared_ptr<Behaviour> behaviour;
    int order = 0;
    bool removed = false;
};

// The behaviours of one frame phase, ordered by ExecutionOrder then enable order.
struct PhaseList {
    std::vector<Entry> list;
    std::vector<Entry> added; // registered while a pass was running
    bool holes = false;
};

constexpr std::size_t kPhases = 3;
constexpr std::uint8_t kPhaseHook[kPhases] = {Behaviour::kFixedUpdateHook, Behaviour::kUpdateHook,
                                              Behaviour::kLateUpdateHook};

struct RegistryState {
    // One list per phase: a behaviour is listed only in the phases whose hooks it overrides.
    std::array<PhaseList, kPhases> phases;
    // Every registered behaviour, whatever its hooks (RegisteredCount).
    std::size_t registered = 0;
    int iterating = 0;

    std::vector<std::shared_ptr<Behaviour>> startQueue;
    std::vector<std::shared_ptr<Behaviour>> startBatch; // reused between frames

    int batchDepth = 0;
    std::vector<std::shared_ptr<Behaviour>> batchQueue;
    std::vector<void (*)()> batchEnd;
};

RegistryState& S() { return Context::Current().Get<RegistryState>(); }

void InsertSorted(std::vector<Entry>& aList, Entry aEntry) {
    // After every entry of the same or a lower order: equal orders keep their enable order.
    auto at = std::upper_bound(aList.begin(), aList.end(), aEntry.order,
                               [](int aOrder, const Entry& e) { return aOrder < e.order; });
    aList.insert(at, std::move(aEntry));
}

// Compacts removed entries and merges the ones added during a pass; only between passes.
void Settle() {
    auto& s = S();
    if (s.iterating > 0) return;
    for (PhaseList& phase : s.phases) {
        if (phase.holes) {
            std::erase_if(phase.list, [](const Entry& e) { return e.removed; });
            phase.holes = false;
        }
        if (!phase.added.empty()) {
            for (auto& e : phase.added) {
                if (!e.removed) InsertSorted(phase.list, std::move(e));
            }
            phase.added.clear();
        }
    }
}

// Small, nearly sorted batches: a stable insertion sort that never allocates.
void StableSortByOrder(std::vector<std::shared_ptr<Behaviour>>& aItems) {
    for (std::size_t i = 1; i < aItems.size(); ++i) {
        auto item = std::move(aItems[i]);
        const int order = item->ExecutionOrder();
        std::size_t j = i;
        while (j > 0 && aItems[j - 1]->ExecutionOrder() > order) {
            aItems[j] = std::move(aItems[j - 1]);
            --j;
        }
        aItems[j] = std::move(item);
    }
}

void RunPhase(std::size_t aPhase, void (Behaviour::*aHook)(), const char* aName) {
    auto& s = S();
    Settle();
    std::vector<Entry>& list = s.phases[aPhase].list;
    if (list.empty()) return;
    ++s.iterating;
    // Entries are neither moved nor released while iterating (additions wait in `added`).
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = list[i];
        if (e.removed || !e.behaviour->started()) continue;
        Behaviour::Internal::Invoke(*e.behaviour, aHook, aName);
    }
    --s.iterating;
    Settle();
}

bool MarkRemoved(std::vector<Entry>& aList, const Behaviour& aBehaviour) {
    for (auto& e : aList) {
        if (!e.removed && e.behaviour.get() == &aBehaviour) {
            e.removed = true;
            return true;
        }
    }
    return false;
}
} // namespace

void BehaviourRegistry::Register(const std::shared_ptr<Behaviour>& aBehaviour) {
    auto& s = S();
    ++s.registered;
    const std::uint8_t hooks = aBehaviour->frameHooks();
    if ((hooks & Behaviour::kAllFrameHooks) == 0) return;
    const int order = aBehaviour->ExecutionOrder();
    if (s.iterating == 0) Settle();
    for (std::size_t p = 0; p < kPhases; ++p) {
        if ((hooks & kPhaseHook[p]) == 0) continue;
        PhaseList& phase = s.phases[p];
        Entry e{aBehaviour, order, false};
        if (s.iterating > 0) phase.added.push_back(std::move(e));
        else InsertSorted(phase.list, std::move(e));
    }
}

void BehaviourRegistry::Unregister(const Behaviour& aBehaviour) {
    auto& s = S();
    if (s.registered > 0) --s.registered;
    const std::uint8_t hooks = aBehaviour.frameHooks();
    for (std::size_t p = 0; p < kPhases; ++p) {
        if ((hooks & kPhaseHook[p]) == 0) continue;
        PhaseList& phase = s.phases[p];
        if (MarkRemoved(phase.added, aBehaviour)) continue;
        if (MarkRemoved(phase.list, aBehaviour)) phase.holes = true;
    }
    // Released now between passes; a running pass releases them when it ends.
    Settle();
}

void BehaviourRegistry::QueueStart(const std::shared_ptr<Behaviour>& aBehaviour) {
    Behaviour::Internal::startQueued(*aBehaviour) = true;
    S().startQueue.push_back(aBehaviour);
}

void BehaviourRegistry::RunPendingStarts() {
    auto& s = S();
    // Starts may enable further behaviours; they start in this same pass.
    while (!s.startQueue.empty()) {
        s.startBatch.swap(s.startQueue);
        StableSortByOrder(s.startBatch);
        for (std::size_t i = 0; i < s.startBatch.size(); ++i) {
            std::shared_ptr<Behaviour> b = s.startBatch[i];
            Behaviour::Internal::startQueued(*b) = false;
            Behaviour::Internal::RunStart(*b);
        }
        s.startBatch.clear();
    }
}

void BehaviourRegistry::RunFixedUpdate() { RunPhase(0, &Behaviour::FixedUpdate, "FixedUpdate"); }
void BehaviourRegistry::RunUpdate() { RunPhase(1, &Behaviour::Update, "Update"); }
void BehaviourRegistry::RunLateUpdate() { RunPhase(2, &Behaviour::LateUpdate, "LateUpdate"); }

std::size_t BehaviourRegistry::RegisteredCount() { return S().registered; }

std::size_t BehaviourRegistry::PendingStartCount() { return S().startQueue.size(); }

void BehaviourRegistry::OpenBatch() { ++S().batchDepth; }

void BehaviourRegistry::CloseBatch() {
    auto& s = S();
    if (s.batchDepth == 0) return;
    if (--s.batchDepth > 0) return;
    for (std::size_t i = 0; i < s.batchEnd.size(); ++i) s.batchEnd[i]();
    // Hooks run below may open batches of their own; take this batch's queue first.
    std::vector<std::shared_ptr<Behaviour>> queue;
    queue.swap(s.batchQueue);
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (auto& b : queue) Behaviour::Internal::ActivateFromBatch(*b);
}

bool BehaviourRegistry::BatchOpen() { return S().batchDepth > 0; }

void BehaviourRegistry::AddBatchEndHandler(void (*aHandler)()) {
    auto& s = S();
    if (std::find(s.batchEnd.begin(), s.batchEnd.end(), aHandler) == s.batchEnd.end()) s.batchEnd.push_back(aHandler);
}

void BehaviourRegistry::QueueBatchActivation(const std::shared_ptr<Behaviour>& aBehaviour) {
    S().batchQueue.push_back(aBehaviour);
}

} // namespace Platform
