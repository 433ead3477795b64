#pragma once
// Scene-object helpers: tag and component ancestry, and "in children" look-ups that leave out
// the object itself. Component look-ups match by dynamic_cast (class, base or interface).
#include "Platform/Scene/GameObject.h"

#include <string_view>
#include <vector>

namespace Hivekit::Extensions::SceneObjectExtension {

// Activates the object, then deactivates it at once, so its creation hooks have run.
inline void AwakeAndDeactivate(Platform::GameObject& aObject) {
    aObject.SetActive(true);
    aObject.SetActive(false);
}

// True when an ancestor (parent, its parent, ... to the root) carries aTag.
inline bool IsChildOfTag(const Platform::GameObject& aObject, std::string_view aTag) {
    for (const Platform::GameObject* o = aObject.ParentObject(); o != nullptr; o = o->ParentObject()) {
        if (o->tag() == aTag) return true;
    }
    return false;
}

// The same, also true when the object itself carries aTag.
inline bool HasOrIsChildOfTag(const Platform::GameObject& aObject, std::string_view aTag) {
    return aObject.tag() == aTag || IsChildOfTag(aObject, aTag);
}

// True when an ancestor carries a T.
template <class T>
bool IsChildOfComponent(const Platform::GameObject& aObject) {
    for (const Platform::GameObject* o = aObject.ParentObject(); o != nullptr; o = o->ParentObject()) {
        if (!o->GetComponent<T>().IsEmpty()) return true;
    }
    return false;
}

template <class T>
bool HasOrIsChildOfComponent(const Platform::GameObject& aObject) {
    return !aObject.GetComponent<T>().IsEmpty() || IsChildOfComponent<T>(aObject);
}

// The first T from the object up to the root; objects inactive in hierarchy are skipped unless
// aIncludeInactive.
template <class T>
Platform::Ref<T> GetComponentInParentExtended(const Platform::GameObject& aObject, bool aIncludeInactive = false) {
    for (const Platform::GameObject* o = &aObject; o != nullptr; o = o->ParentObject()) {
        if (!aIncludeInactive && !o->activeInHierarchy()) continue;
        if (auto found = o->GetComponent<T>(); !found.IsEmpty()) return found;
    }
    return {};
}

// The first T among the object and its descendants (depth-first, pre-order) that is not on the
// object itself: when the first found is the object's own, the second in the list; none if absent.
template <class T>
Platform::Ref<T> GetOnlyComponentInChildren(const Platform::GameObject& aObject, bool aIncludeInactive = false) {
    const std::vector<Platform::Ref<T>> all = aObject.GetComponentsInChildren<T>(aIncludeInactive);
    if (all.empty()) return {};
    if (&all[0]->gameObject() == &aObject) return all.size() > 1 ? all[1] : Platform::Ref<T>();
    return all[0];
}

// Every T among the object and its descendants, in look-up order, without the object's own T
// (its first one) when it has one.
template <class T>
std::vector<Platform::Ref<T>> GetOnlyComponentsInChildren(const Platform::GameObject& aObject,
                                                          bool aIncludeInactive = false) {
    std::vector<Platform::Ref<T>> all = aObject.GetComponentsInChildren<T>(aIncludeInactive);
    const Platform::Ref<T> own = aObject.GetComponent<T>();
    if (!own.IsEmpty()) {
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (*it == own) {
                all.erase(it);
                break;
            }
        }
    }
    return all;
}

} // namespace Hivekit::Extensions::SceneObjectExtension
