#pragma once
// Spare nodes of one node class. A family gives a node back when its entity leaves and takes the
// most recently freed one when an entity joins, so entities that keep joining and leaving (pooled
// sounds, effects, items) reuse nodes instead of making new ones. Nodes come back as they are:
// their properties keep the old values until the family fills them again.
#include <memory>
#include <type_traits>
#include <vector>

namespace Hivekit::Core {

template <class T>
class KivNodePool {
    static_assert(std::is_default_constructible_v<T>, "a node class needs a public parameterless constructor");

public:
    void Add(std::shared_ptr<T> aNode) { _availList.push_back(std::move(aNode)); }

    // The node freed last, or a new one when none is free.
    std::shared_ptr<T> Get() {
        if (_availList.empty()) return std::make_shared<T>();
        std::shared_ptr<T> node = std::move(_availList.back());
        _availList.pop_back();
        return node;
    }

    std::size_t AvailableCount() const { return _availList.size(); }

private:
    std::vector<std::shared_ptr<T>> _availList;
};

} // namespace Hivekit::Core
