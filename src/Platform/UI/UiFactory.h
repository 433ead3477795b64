#pragma once
// Builds UI objects in code: views assembled by tests and tools without template files, and the
// few objects the platform makes itself. Each object gets its RectTransform as the first
// component after the Transform, as templates give it.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"

#include <string>

namespace Platform::UI {

class Canvas;
class RectTransform;

struct RectSpec {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f};
    Vector2 pivot{0.5f, 0.5f};
};

class UiFactory {
public:
    // A root overlay canvas; with a reference resolution it scales with the screen
    // (matchWidthOrHeight aMatch), otherwise at constant pixel size.
    static Ref<Canvas> CreateOverlayCanvas(const std::string& aName, Vector2 aReferenceResolution = {0.0f, 0.0f},
                                           float aMatch = 0.5f);
    // A new active object under aParent (keeping the local values) with a RectTransform set from aSpec.
    static Ref<RectTransform> CreateRect(const std::string& aName, RectTransform& aParent, const RectSpec& aSpec = {});
};

} // namespace Platform::UI
