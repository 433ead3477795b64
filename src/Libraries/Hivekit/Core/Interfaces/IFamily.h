#pragma once
// A family follows the engine's entities for one node class: the engine tells every family about
// each entity added or removed and each component added to or removed from an added entity, and
// the family keeps the nodes of the entities that match in its node list.
//
// IFamily<> is what the engine's family table holds; IFamily<T> adds the node list of node
// class T.
#include "Platform/Core/Ref.h"

#include <memory>
#include <typeindex>

namespace Hivekit::Core {

class KivEntity;
template <class T>
class KivNodeList;

template <class... T>
class IFamily;

template <>
class IFamily<> {
public:
    virtual ~IFamily() = default;
    virtual void ComponentAdded(const Platform::Ref<KivEntity>& aEntity, std::type_index aComponentType) = 0;
    virtual void ComponentRemoved(const Platform::Ref<KivEntity>& aEntity, std::type_index aComponentType) = 0;
    virtual void EntityAdded(const Platform::Ref<KivEntity>& aEntity) = 0;
    virtual void EntityRemoved(const Platform::Ref<KivEntity>& aEntity) = 0;

protected:
    IFamily() = default;
    IFamily(const IFamily&) = default;
    IFamily& operator=(const IFamily&) = default;
};

template <class T>
class IFamily<T> : public IFamily<> {
public:
    // Shared: the list outlives the family when the family is released.
    virtual const std::shared_ptr<KivNodeList<T>>& Nodes() const = 0;
};

} // namespace Hivekit::Core
