#include "Platform/Scene/BehaviourRegistry.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/Behaviour.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {
struct Entry {
    std::shared_ptr<Behaviour> behaviour; // blank once unregistered during a pass
    int order = 0;
};

struct RegistryState {
    std::vector<Entry> list;
    std::vector<Entry> added; // registered while a pass was running
    int iterating = 0;
    bool holes = false;

    std::vector<std::shared_ptr<Behaviour>> startQueue;
    std::vector<std::shared_ptr<Behaviour>> startBatch; // reused between frames

    int batchDepth = 0;
    std::vector<std::shared_ptr<Behaviour>> batchQueue;
};

RegistryState& S() { return Context::Current().Get<RegistryState>(); }

void InsertSorted(std::vector<Entry>& aList, Entry aEntry) {
    // After every entry of the same or a lower order: equal orders keep their enable order.
    auto at = std::upper_bound(aList.begin(), aList.end(), aEntry.order,
                               [](int aOrder, const Entry& e) { return aOrder < e.order; });
    aList.insert(at, std::move(aEntry));
}

void Settle() {
    auto& s = S();
    if (s.iterating > 0) return;
    if (s.holes) {
        std::erase_if(s.list, [](const Entry& e) { return !e.behaviour; });
        s.holes = false;
    }
    if (!s.added.empty()) {
        for (auto& e : s.added) {
            if (e.behaviour) InsertSorted(s.list, std::move(e));
        }
        s.added.clear();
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

void RunPhase(void (Behaviour::*aHook)(), const char* aName) {
    auto& s = S();
    Settle();
    ++s.iterating;
    const std::size_t count = s.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = s.list[i].behaviour.get();
        if (!b || !b->started()) continue;
        std::shared_ptr<Behaviour> keep = s.list[i].behaviour; // the hook may destroy it
        Behaviour::Internal::Invoke(*keep, aHook, aName);
    }
    --s.iterating;
    Settle();
}
} // namespace

void BehaviourRegistry::Register(const std::shared_ptr<Behaviour>& aBehaviour) {
    auto& s = S();
    Entry e{aBehaviour, aBehaviour->ExecutionOrder()};
    if (s.iterating > 0) {
        s.added.push_back(std::move(e));
    } else {
        Settle();
        InsertSorted(s.list, std::move(e));
    }
}

void BehaviourRegistry::Unregister(const Behaviour& aBehaviour) {
    auto& s = S();
    for (auto& e : s.added) {
        if (e.behaviour.get() == &aBehaviour) {
            e.behaviour.reset();
            return;
        }
    }
    for (auto& e : s.list) {
        if (e.behaviour.get() == &aBehaviour) {
            e.behaviour.reset();
            s.holes = true;
            break;
        }
    }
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

void BehaviourRegistry::RunFixedUpdate() { RunPhase(&Behaviour::FixedUpdate, "FixedUpdate"); }
void BehaviourRegistry::RunUpdate() { RunPhase(&Behaviour::Update, "Update"); }
void BehaviourRegistry::RunLateUpdate() { RunPhase(&Behaviour::LateUpdate, "LateUpdate"); }

std::size_t BehaviourRegistry::RegisteredCount() {
    auto& s = S();
    std::size_t n = 0;
    for (const auto& e : s.list) n += e.behaviour ? 1 : 0;
    for (const auto& e : s.added) n += e.behaviour ? 1 : 0;
    return n;
}

std::size_t BehaviourRegistry::PendingStartCount() { return S().startQueue.size(); }

void BehaviourRegistry::OpenBatch() { ++S().batchDepth; }

void BehaviourRegistry::CloseBatch() {
    auto& s = S();
    if (s.batchDepth == 0) return;
    if (--s.batchDepth > 0) return;
    // Hooks run below may open batches of their own; take this batch's queue first.
    std::vector<std::shared_ptr<Behaviour>> queue;
    queue.swap(s.batchQueue);
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (auto& b : queue) Behaviour::Internal::ActivateFromBatch(*b);
}

bool BehaviourRegistry::BatchOpen() { return S().batchDepth > 0; }

void BehaviourRegistry::QueueBatchActivation(const std::shared_ptr<Behaviour>& aBehaviour) {
    S().batchQueue.push_back(aBehaviour);
}

} // namespace Platform
