/*
 * Works out a canvas's scale factor from the screen size, and registers the scaler with the canvas
 * on its object only while enabled.
 */
#include "Platform/UI/CanvasScaler.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

float CanvasScaler::ScaleFactorFor(Vector2 aScreen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero divisors and non-positive ratios away from the logarithms below.
    if (aScreen.x <= 0.0f || aScreen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    Worked& w = _worked;
    if (w.known && w.screen == aScreen && w.reference == referenceResolution && w.match == match) return w.factor;
    const float logWidth = std::log2(aScreen.x / referenceResolution.x);
    const float logHeight = std::log2(aScreen.y / referenceResolution.y);
    // For a 2160 x 1920 screen, a 1080 x 1920 reference and match 0.5, the logs are 1 and 0, the
    // blend 0.5 and the factor about 1.41.
    w = Worked{aScreen, referenceResolution, match, std::exp2(logWidth + (logHeight - logWidth) * match), true};
    return w.factor;
}

void CanvasScaler::OnEnable() {
    if (auto canvas = GetComponent<Canvas>()) Canvas::Internal::SetScaler(*canvas, this);
}

void CanvasScaler::OnDisable() {
    if (!HasGameObject()) return;
    if (auto canvas = GetComponent<Canvas>()) Canvas::Internal::SetScaler(*canvas, nullptr);
}

} // namespace Platform::UI
