#pragma once
// KivFamily<T>: the entities that carry every component type node class T asks for, each with
// its node of T, kept in one node list.
//
// - An entity joins when it has a component for every property of T (Entity included) and is not
//   a member yet: the family takes a node from its pool, fills every property with the entity's
//   first matching component and adds the node to the list.
// - It leaves when it is removed from the engine, or when a component is removed whose own class
//   is exactly a property type of T. A property typed as a base class or an interface is not left
//   that way: the removed component's class is not that key, so the entity stays.
// - A leaving node goes back to the pool as it is (not cleared) and is removed from the list.
//
// The property table of T is read at compile time (KivNodeProperties.h), so joining costs one
// component look-up per property and nothing is reflected at run time.
#include "Libraries/Hivekit/Core/Interfaces/IFamily.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Core/KivNodePool.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

#include <memory>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Hivekit::Core {

template <class T>
class KivFamily : public IFamily<T> {
    using Traits = KivNodeTraits<T>;
    static_assert(Traits::UniqueKeys, "a node class must not declare two properties of one type");
    static_assert(Traits::PolymorphicKeys, "every node property must be a component class or an interface");

public:
    // aPool: where nodes come from and go back to; a new pool when none is given.
    explicit KivFamily(std::shared_ptr<KivNodePool<T>> aPool = nullptr)
        : _nodes(std::make_shared<KivNodeList<T>>()),
          _pool(aPool ? std::move(aPool) : std::make_shared<KivNodePool<T>>()) {}

    const std::shared_ptr<KivNodeList<T>>& Nodes() const override { return _nodes; }

    // The type is not consulted: joining checks every key.
    void ComponentAdded(const Platform::Ref<KivEntity>& aEntity, std::type_index) override {
        if (!IsMember(aEntity)) AddEntity(aEntity);
    }
    void ComponentRemoved(const Platform::Ref<KivEntity>& aEntity, std::type_index aComponentType) override {
        if (IsKey(aComponentType, std::make_index_sequence<Traits::Count>{}) && IsMember(aEntity)) RemoveEntity(aEntity);
    }
    void EntityAdded(const Platform::Ref<KivEntity>& aEntity) override {
        if (!IsMember(aEntity)) AddEntity(aEntity);
    }
    void EntityRemoved(const Platform::Ref<KivEntity>& aEntity) override {
        if (IsMember(aEntity)) RemoveEntity(aEntity);
    }

    bool IsMember(const Platform::Ref<KivEntity>& aEntity) const { return _entities.find(aEntity) != _entities.end(); }

private:
    using Map = std::unordered_map<Platform::Ref<KivEntity>, std::shared_ptr<T>>;

    void AddEntity(const Platform::Ref<KivEntity>& aEntity) {
        if (aEntity.IsEmpty()) return;
        Join(aEntity, std::make_index_sequence<Traits::Count>{});
    }

    template <std::size_t... I>
    void Join(const Platform::Ref<KivEntity>& aEntity, std::index_sequence<I...>) {
        const KivEntity& entity = *aEntity;
        // One look-up per key, stopping at the first the entity lacks.
        std::tuple<Platform::Ref<typename Traits::template KeyType<I>>...> found;
        const bool hasAll =
            (static_cast<bool>(std::get<I>(found) = entity.template Get<typename Traits::template KeyType<I>>()) && ...);
        if (!hasAll) return;

        std::shared_ptr<T> node = _pool->Get();
        Record(aEntity, node);
        constexpr auto table = T::Properties();
        ((((*node).*std::get<I>(table)) = std::move(std::get<I>(found))), ...);
        _nodes->Add(std::move(node));
    }

    void RemoveEntity(const Platform::Ref<KivEntity>& aEntity) {
        auto it = _entities.find(aEntity);
        if (it == _entities.end()) return;
        std::shared_ptr<T> node = it->second;
        _pool->Add(node);
        Forget(it);
        _nodes->Remove(node);
    }

    // Membership slots are recycled like the nodes, so joining and leaving does not allocate
    // once the family has seen its largest membership.
    void Record(const Platform::Ref<KivEntity>& aEntity, const std::shared_ptr<T>& aNode) {
        if (_spareSlots.empty()) {
            _entities.emplace(aEntity, aNode);
            return;
        }
        auto slot = std::move(_spareSlots.back());
        _spareSlots.pop_back();
        slot.key() = aEntity;
        slot.mapped() = aNode;
        _entities.insert(std::move(slot));
    }
    void Forget(typename Map::iterator aIt) {
        auto slot = _entities.extract(aIt);
        // A spare slot must not keep the entity or the node alive.
        slot.key() = {};
        slot.mapped() = nullptr;
        _spareSlots.push_back(std::move(slot));
    }

    template <std::size_t... I>
    static bool IsKey(std::type_index aType, std::index_sequence<I...>) {
        return ((aType == std::type_index(typeid(typename Traits::template KeyType<I>))) || ...);
    }

    std::shared_ptr<KivNodeList<T>> _nodes;
    Map _entities;
    std::shared_ptr<KivNodePool<T>> _pool;
    std::vector<typename Map::node_type> _spareSlots;
};

} // namespace Hivekit::Core
