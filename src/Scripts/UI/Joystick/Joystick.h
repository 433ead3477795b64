#pragma once
// Joystick: the base of the on-screen sticks. The object's own rect is the touch area; the
// background (a child, its pivot centred) is the stick's ring and the handle (the background's
// child, centred) its knob. A finger on the touch area steers: its offset from the background's
// centre, in the background's units over its half width, is the input (JoystickInput: dead zone,
// axis options, at most length 1) and moves the handle by input * radius * HandleRange. Drags
// follow the finger from the first pixel (no drag threshold), also outside the rect; the release
// zeroes the input and centres the handle.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Platform/UI/PointerHandlers.h"
#include "Scripts/UI/Joystick/AxisOptions.h"

#include <tuple>

namespace Platform::UI {
class Image;
class RectTransform;
} // namespace Platform::UI

class Joystick : public Platform::Behaviour,
                 public Platform::UI::IPointerDownHandler,
                 public Platform::UI::IInitializePotentialDragHandler,
                 public Platform::UI::IDragHandler,
                 public Platform::UI::IPointerUpHandler {
public:
    float HandleRange = 1.0f;
    float DeadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    Platform::Ref<Platform::UI::RectTransform> background;
    Platform::Ref<Platform::UI::RectTransform> handle;
    Platform::Ref<Platform::UI::Image> backgroundImage;
    Platform::Ref<Platform::UI::Image> handleImage;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"HandleRange", &Joystick::HandleRange},
        Platform::Field{"DeadZone", &Joystick::DeadZone},
        Platform::Field{"AxisOptions", &Joystick::axisOptions},
        Platform::Field{"background", &Joystick::background},
        Platform::Field{"handle", &Joystick::handle},
        Platform::Field{"backgroundImage", &Joystick::backgroundImage},
        Platform::Field{"handleImage", &Joystick::handleImage},
    };

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Platform::Vector2 Direction() const { return _input; }

    // The set-up: centres the background's pivot and the handle's anchors and pivot, then
    // zeroes the input.
    void Start() override;

    void OnPointerDown(Platform::UI::PointerEventData& aEventData) override;
    void OnInitializePotentialDrag(Platform::UI::PointerEventData& aEventData) override;
    void OnDrag(Platform::UI::PointerEventData& aEventData) override;
    void OnPointerUp(Platform::UI::PointerEventData& aEventData) override;

    // The initialiser: input zero, handle centred.
    void Init();

protected:
    // For sticks steered some other way than by a finger.
    void SetInput(Platform::Vector2 aInput) { _input = aInput; }
    // A screen point as a position relative to the background's anchor inside this object's
    // rect: with the background anchored at (0, 0), from the rect's lower-left corner.
    Platform::Vector2 ScreenPointToAnchoredPosition(Platform::Vector2 aScreenPoint) const;
    Platform::UI::RectTransform* BaseRect() const;

private:
    Platform::Vector2 _input{0.0f};
};
