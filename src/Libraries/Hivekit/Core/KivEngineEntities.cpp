// The entity operations of KivEngine: adding and removing entities, the hierarchy walks, and
// passing component changes on to the families.
#include "Libraries/Hivekit/Core/KivEngine.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Hivekit::Core {
namespace {

using EntityRef = Platform::Ref<KivEntity>;
using FamilyTable = std::vector<std::pair<std::type_index, std::shared_ptr<IFamily<>>>>;

// Tells every family, in creation order, by live index: a family made from inside a notification
// (a handler asking for a new node class) is appended and told as well, and a family released by
// one is held until its own call returns (the family that moves into its slot misses that one
// change; families are released only when simple systems leave, never from a notification).
// aTable re-reads the table each time, so a context reset from inside a notification cannot leave
// the walk on a freed table.
template <class GetTable, class Notify>
void ForEachFamily(GetTable aTable, Notify aNotify) {
    for (std::size_t i = 0;; ++i) {
        FamilyTable& families = aTable();
        if (i >= families.size()) return;
        const std::shared_ptr<IFamily<>> family = families[i].second;
        aNotify(*family);
    }
}

} // namespace

void KivEngine::AddEntity(const EntityRef& aEntity) {
    const EntityRef entity = aEntity; // the caller's reference may be dropped by a handler
    KivEntity& target = *entity;      // an empty reference throws before anything changes
    const auto table = []() -> FamilyTable& { return State()._families; };
    ForEachFamily(table, [&](IFamily<>& aFamily) { aFamily.EntityAdded(entity); });
    target.EventComponentAdded += &KivEngine::OnComponentAdded;
    target.EventComponentRemoved += &KivEngine::OnComponentRemoved;
    State()._entities.push_back(entity);
    target.SetAddedToEngine(true);
    target.EventAddedToEngine.Invoke(target);
}

void KivEngine::RemoveEntity(const EntityRef& aEntity) {
    const EntityRef entity = aEntity;
    KivEntity& target = *entity;
    const auto table = []() -> FamilyTable& { return State()._families; };
    ForEachFamily(table, [&](IFamily<>& aFamily) { aFamily.EntityRemoved(entity); });
    target.EventComponentAdded -= &KivEngine::OnComponentAdded;
    target.EventComponentRemoved -= &KivEngine::OnComponentRemoved;
    auto& entities = State()._entities;
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        if (*it == entity) {
            entities.erase(it);
            break;
        }
    }
    target.SetAddedToEngine(false);
    target.EventRemovedFromEngine.Invoke(target);
}

void KivEngine::OnComponentAdded(KivEntity& aEntity, std::type_index aComponent) {
    const EntityRef entity = Platform::RefTo(aEntity);
    const auto table = []() -> FamilyTable& { return State()._families; };
    ForEachFamily(table, [&](IFamily<>& aFamily) { aFamily.ComponentAdded(entity, aComponent); });
}

void KivEngine::OnComponentRemoved(KivEntity& aEntity, std::type_index aComponent) {
    const EntityRef entity = Platform::RefTo(aEntity);
    const auto table = []() -> FamilyTable& { return State()._families; };
    ForEachFamily(table, [&](IFamily<>& aFamily) { aFamily.ComponentRemoved(entity, aComponent); });
}

void KivEngine::AddEntity(Platform::GameObject& aObject, bool aIncludeChildren) {
    AddEntity(aObject.transform(), aIncludeChildren);
}

void KivEngine::AddEntity(Platform::Transform& aTransform, bool aIncludeChildren) {
    const Platform::Ref<Platform::Transform> keep = Platform::RefTo(aTransform);
    if (!aTransform.HasGameObject()) return;
    if (const EntityRef entity = aTransform.GetComponent<KivEntity>()) AddEntity(entity);
    if (!aIncludeChildren) return;
    // Every child, active or not.
    const std::size_t count = aTransform.childCount();
    for (std::size_t i = 0; i < count && i < aTransform.childCount(); ++i) AddEntity(aTransform.GetChild(i), true);
}

void KivEngine::WalkHierarchy(Platform::Transform& aParent, void (*aVisit)(const EntityRef&)) {
    // Held for the whole subtree: a handler run by the visit may destroy or move the object.
    const Platform::Ref<Platform::Transform> keep = Platform::RefTo(aParent);
    if (!aParent.HasGameObject()) return;
    // The root of a walk is taken whether it is active or not; children only when their own
    // active flag is set.
    if (const EntityRef entity = aParent.GetComponent<KivEntity>()) aVisit(entity);
    const std::size_t count = aParent.childCount();
    for (std::size_t i = 0; i < count; ++i) {
        // A visit that took children away leaves the index past the end: stop there.
        if (i >= aParent.childCount()) break;
        Platform::Transform& child = aParent.GetChild(i);
        if (!child.HasGameObject() || !child.gameObject().activeSelf()) continue;
        WalkHierarchy(child, aVisit);
    }
}

Platform::Ref<Platform::Transform> KivEngine::FindHierarchyRoot(const std::string& aTransformName) {
    const Platform::Ref<Platform::GameObject> found = Platform::GameObject::Find(aTransformName);
    if (!found) {
        A::Assert(true, "Can't find `" + aTransformName + "` object on scene.", {}, nullptr, true);
        return {};
    }
    return Platform::RefTo(found->transform());
}

void KivEngine::AddEntitiesFromHierarchy(const std::string& aTransformName) {
    if (const auto root = FindHierarchyRoot(aTransformName)) AddEntitiesFromHierarchy(*root);
}

void KivEngine::AddEntitiesFromHierarchy(Platform::Transform& aParent) {
    WalkHierarchy(aParent, [](const EntityRef& aEntity) { AddEntity(aEntity); });
}

void KivEngine::RemoveEntitiesFromHierarchy(const std::string& aTransformName) {
    if (const auto root = FindHierarchyRoot(aTransformName)) RemoveEntitiesFromHierarchy(*root);
}

void KivEngine::RemoveEntitiesFromHierarchy(Platform::Transform& aParent) {
    WalkHierarchy(aParent, [](const EntityRef& aEntity) { RemoveEntity(aEntity); });
}

} // namespace Hivekit::Core
