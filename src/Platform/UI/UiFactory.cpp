/*
 * Builds UI objects from code, a root canvas or a rect under an existing parent. Each object gets
 * its RectTransform before any other UI component, and the caller receives the component it will
 * go on working with.
 */
#include "Platform/UI/UiFactory.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

Ref<Canvas> UiFactory::CreateOverlayCanvas(const std::string& aName, Vector2 aReferenceResolution, float aMatch) {
    auto object = GameObject::Create(aName);
    object->AddComponent<RectTransform>();
    // Both axes must be positive: {1920, 0} gets no scaler, just like the default {0, 0}.
    if (aReferenceResolution.x > 0.0f && aReferenceResolution.y > 0.0f) {
        auto scaler = object->AddComponent<CanvasScaler>();
        scaler->referenceResolution = aReferenceResolution;
        scaler->matchWidthOrHeight = aMatch;
    }
    return object->AddComponent<Canvas>();
}

Ref<RectTransform> UiFactory::CreateRect(const std::string& aName, RectTransform& aParent, const RectSpec& aSpec) {
    auto object = GameObject::Create(aName);
    auto rect = object->AddComponent<RectTransform>();
    rect->setAnchorMin(aSpec.anchorMin);
    rect->setAnchorMax(aSpec.anchorMax);
    rect->setSizeDelta(aSpec.sizeDelta);
    rect->setAnchoredPosition(aSpec.anchoredPosition);
    rect->setPivot(aSpec.pivot);
    // Parented last, when the rect is complete; false keeps the values set above instead of
    // converting them to hold a world pose.
    object->transform().SetParent(&aParent.transform(), false);
    return rect;
}

} // namespace Platform::UI
