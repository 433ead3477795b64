/*
 * Keeps a value within its bounds and shows it by moving the x anchors of the fill and handle
 * rects, leaving their y anchors alone. The setters and OnEnable clamp first and then update the
 * visuals.
 */
#include "Platform/UI/Slider.h"

#include "Platform/UI/RectTransform.h"

#include <cmath>

namespace Platform::UI {

float Slider::Clamp(float aValue) const {
    // NaN compares false with both bounds and would slip through; infinities of either sign also
    // become the minimum.
    if (!std::isfinite(aValue)) aValue = _minValue;
    if (_wholeNumbers) aValue = std::nearbyint(aValue);
    // Either order of the bounds: below min -> min, else above max -> max.
    if (aValue < _minValue) return _minValue;
    if (aValue > _maxValue) return _maxValue;
    return aValue;
}

void Slider::setMinValue(float aMin) {
    _minValue = aMin;
    _value = Clamp(_value);
    UpdateVisuals();
}

void Slider::setMaxValue(float aMax) {
    _maxValue = aMax;
    _value = Clamp(_value);
    UpdateVisuals();
}

void Slider::setValue(float aValue) {
    _value = Clamp(aValue);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = _maxValue - _minValue;
    // Negated so that a NaN range gives 0 too.
    if (!(range > 0.0f)) return 0.0f;
    const float n = (_value - _minValue) / range;
    return n < 0.0f ? 0.0f : n > 1.0f ? 1.0f : n;
}

void Slider::setNormalizedValue(float aNormalized) { setValue(_minValue + (_maxValue - _minValue) * aNormalized); }

void Slider::OnEnable() {
    // Values written through kFields skip the setters, so they are clamped here.
    _value = Clamp(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->setAnchorMin({0.0f, fillRect->anchorMin().y});
        fillRect->setAnchorMax({n, fillRect->anchorMax().y});
    }
    if (handleRect) {
        // Equal x anchors make the handle's width its sizeDelta alone.
        handleRect->setAnchorMin({n, handleRect->anchorMin().y});
        handleRect->setAnchorMax({n, handleRect->anchorMax().y});
    }
}

} // namespace Platform::UI
