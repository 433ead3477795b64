#pragma once
// The scene-object look-ups, called on a component's object.
#include "Libraries/Hivekit/Extensions/SceneObjectExtension.h"

namespace Hivekit::Extensions::ComponentExtension {

template <class T>
Platform::Ref<T> GetComponentInParentExtended(const Platform::Component& aComponent, bool aIncludeInactive = false) {
    return SceneObjectExtension::GetComponentInParentExtended<T>(aComponent.gameObject(), aIncludeInactive);
}

template <class T>
Platform::Ref<T> GetOnlyComponentInChildren(const Platform::Component& aComponent, bool aIncludeInactive = false) {
    return SceneObjectExtension::GetOnlyComponentInChildren<T>(aComponent.gameObject(), aIncludeInactive);
}

template <class T>
std::vector<Platform::Ref<T>> GetOnlyComponentsInChildren(const Platform::Component& aComponent,
                                                          bool aIncludeInactive = false) {
    return SceneObjectExtension::GetOnlyComponentsInChildren<T>(aComponent.gameObject(), aIncludeInactive);
}

} // namespace Hivekit::Extensions::ComponentExtension
