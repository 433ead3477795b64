#pragma once
// Slider (for display): a value between minValue and maxValue shown by a fill rect whose right
// anchor follows the normalized value (anchorMin.x 0, anchorMax.x = normalized). Not
// interactable. Setting the value clamps it into the range; the range may be set in either
// order (value below min -> min, else above max -> max), and an empty or inverted range shows
// 0, so no setting can divide by zero.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Platform::UI {

class RectTransform;

class Slider : public Behaviour {
public:
    float minValue() const { return _minValue; }
    void setMinValue(float aMin);
    float maxValue() const { return _maxValue; }
    void setMaxValue(float aMax);
    float value() const { return _value; }
    void setValue(float aValue);
    bool wholeNumbers() const { return _wholeNumbers; }
    // (value - min) / (max - min), 0 for an empty or inverted range.
    float normalizedValue() const;
    void setNormalizedValue(float aNormalized);

    Ref<RectTransform> fillRect;
    // Optional: a knob placed at the fill's end (its anchors follow the value).
    Ref<RectTransform> handleRect;

    void OnEnable() override;


private:
    float Clamp(float aValue) const;
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;

public:
    static constexpr auto kFields = std::tuple{
        Field{"minValue", &Slider::_minValue},
        Field{"maxValue", &Slider::_maxValue},
        Field{"value", &Slider::_value},
        Field{"wholeNumbers", &Slider::_wholeNumbers},
        Field{"fillRect", &Slider::fillRect},
        Field{"handleRect", &Slider::handleRect},
    };
};

} // namespace Platform::UI
