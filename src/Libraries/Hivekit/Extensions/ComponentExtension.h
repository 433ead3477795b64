#pragma once
// The scene-object look-ups, called on a component's object, and the copy of a component's
// serialized fields onto another object.
#include "Libraries/Hivekit/Extensions/SceneObjectExtension.h"
#include "Platform/Core/Object.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <type_traits>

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

enum class CopyMode { Add = 0, AddIfMissing = 1 };

// Copies aOriginal onto aTo: Add always adds a new T there; AddIfMissing reuses a T already on
// aTo (the first one) and adds one only when there is none. Then every member T lists in its
// serialized field table is copied from aOriginal (references as references, values as values):
// the field table is this engine's list of a component's instance state, so a member that is
// not serialized is not copied. A T without a field table copies nothing. aOriginal is destroyed
// (at the end of the frame) when aRemoveOriginalComponent. Returns the target; none when
// aOriginal is none or the component cannot be added to aTo.
template <class T>
Platform::Ref<T> CopyTo(const Platform::Ref<T>& aOriginal, Platform::GameObject& aTo,
                        CopyMode aCopyMode = CopyMode::AddIfMissing, bool aRemoveOriginalComponent = false) {
    static_assert(std::is_base_of_v<Platform::Component, T>, "CopyTo<T>: T must be a component");
    if (!aOriginal) return {};
    Platform::Ref<T> target;
    if (aCopyMode == CopyMode::AddIfMissing) target = aTo.GetComponent<T>();
    if (!target) target = aTo.AddComponent<T>();
    if (!target) return {};
    if constexpr (Platform::HasFields<T>) {
        T& to = *target;
        const T& from = *aOriginal;
        // A component copied onto itself stays as it is.
        if (&to != &from)
            std::apply([&](const auto&... aFields) { ((to.*(aFields.member) = from.*(aFields.member)), ...); }, T::kFields);
    }
    if (aRemoveOriginalComponent) Platform::Object::Destroy(aOriginal);
    return target;
}

} // namespace Hivekit::Extensions::ComponentExtension
