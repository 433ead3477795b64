#pragma once
// The live list of a family's nodes, in the order their entities joined. Systems take it once
// (KivEngine::GetNodes) and walk it every frame by Count and the index operator.
//
// - EventNodeAdded and EventNodeRemoved are raised BEFORE the change: in the added event Count
//   does not include the new node yet, in the removed event the node is still in the list.
// - The count is a field of its own. Remove lowers it even for a node that was not in the list,
//   so a list misused that way reads a Count that differs from what it holds; the index
//   operator checks its index against what the list holds and throws std::out_of_range past it.
// - While locked (Lock/Unlock, counted), Add and Remove are queued and re-issued in order by the
//   Unlock that brings the count back to zero: a guard for changes made during a walk.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Events/Event.h"

namespace Hivekit::Core {

template <class T>
class KivNodeList {
public:
    enum class PendingChange { Add = 0, Remove = 1 };

    using NodeChangeDelegate = Platform::Delegate<T&>;

    Platform::Event<T&> EventNodeAdded;
    Platform::Event<T&> EventNodeRemoved;

    KivNodeList() = default;
    KivNodeList(const KivNodeList&) = delete;
    KivNodeList& operator=(const KivNodeList&) = delete;

    std::int32_t Count() const { return _count; }

    T& operator[](std::int32_t aIndex) const { return *At(aIndex); }
    // The node at aIndex as an owning reference (keeps it alive across a call that may drop it).
    const std::shared_ptr<T>& At(std::int32_t aIndex) const {
        if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= _nodes.size())
            throw std::out_of_range("KivNodeList: index " + std::to_string(aIndex) + " is out of range");
        return _nodes[static_cast<std::size_t>(aIndex)];
    }

    // The first node when Count is 1 or more; otherwise null.
    T* FirstOrNull() const { return _count >= 1 ? &(*this)[0] : nullptr; }
    // The node at Count - 1 when Count is 1 or more; otherwise null.
    T* LastOrNull() const { return _count >= 1 ? &(*this)[_count - 1] : nullptr; }

    bool IsLocked() const { return _lockCount > 0; }

    void Add(std::shared_ptr<T> aNode) {
        if (_lockCount >= 1) {
            _pending.push_back({std::move(aNode), PendingChange::Add});
            return;
        }
        if (aNode) EventNodeAdded.Invoke(*aNode);
        _nodes.push_back(std::move(aNode));
        ++_count;
    }

    void Remove(const std::shared_ptr<T>& aNode) {
        if (_lockCount >= 1) {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        // Held across the event: a handler may drop the caller's last reference.
        const std::shared_ptr<T> keep = aNode;
        if (keep) EventNodeRemoved.Invoke(*keep);
        for (auto it = _nodes.begin(); it != _nodes.end(); ++it) {
            if (*it == keep) {
                _nodes.erase(it);
                break;
            }
        }
        --_count;
    }

    void Lock() { ++_lockCount; }

    void Unlock() {
        --_lockCount;
        if (_lockCount > 0) return;
        // Entries queued by the re-issued calls themselves are not part of this pass: the
        // number of entries is read once, and the queue is emptied afterwards.
        _lockCount = 0;
        std::vector<PendingEntry> pending;
        pending.swap(_pending);
        const std::size_t count = pending.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (pending[i].change == PendingChange::Add)
                Add(std::move(pending[i].node));
            else
                Remove(pending[i].node);
        }
    }

private:
    struct PendingEntry {
        std::shared_ptr<T> node;
        PendingChange change;
    };

    std::vector<std::shared_ptr<T>> _nodes;
    std::int32_t _count = 0;
    std::vector<PendingEntry> _pending;
    std::int32_t _lockCount = 0;
};

} // namespace Hivekit::Core
