/*
 * Gives a graphic its default look and hit area from one rect: a single quad over the full texture
 * range, and a point test on the same rectangle, with the rect component added if the object has
 * none.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiMeshBuilder.h"

#include <cmath>

namespace Platform::UI {

void Graphic::SetStencilComp(float aEngineValue) {
    // NaN has to be stopped before the cast, since converting it to int is undefined; fractions
    // truncate, so 3.7 gives 3.
    if (!std::isfinite(aEngineValue) || aEngineValue < 0.0f || aEngineValue > 8.0f) return;
    _stencilComp = static_cast<StencilCompare>(static_cast<int>(aEngineValue));
}

RectTransform& Graphic::rectTransform() const {
    // A UI object keeps its rect right after its Transform (the first rect, if any, is there).
    if (auto* rect = FamilyCast<RectTransform>(gameObject().ComponentAt(1))) return *rect;
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) rect = gameObject().AddComponent<RectTransform>();
    return *rect;
}

void Graphic::Populate(UiMeshBuilder& aBuilder, const Color& aColor) const {
    const Rect r = rectTransform().rect();
    aBuilder.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0.0f, 0.0f}, {1.0f, 1.0f}, aColor);
}

bool Graphic::Raycast(Vector2 aScreenPoint) const { return rectTransform().ContainsScreenPoint(aScreenPoint); }

} // namespace Platform::UI
