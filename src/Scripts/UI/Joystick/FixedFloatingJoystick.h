#pragma once
// FixedFloatingJoystick: a stick that floats to where the finger goes down. At rest the ring
// sits at InitPos, hidden; a press moves the ring under the finger, shows it and steers at once;
// the release puts the ring back and hides it. Start re-anchors the touch area to its centre and
// the ring to the area's lower-left corner, both keeping their place on screen.
#include "Platform/Math/Vector.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/UI/Joystick/Joystick.h"

#include <tuple>

class FixedFloatingJoystick : public Joystick {
public:
    // The ring's rest position (its anchored position at Start).
    Platform::Vector2 InitPos{0.0f};

    static constexpr auto kFields = std::tuple_cat(Joystick::kFields, std::tuple{Platform::Field{"InitPos", &FixedFloatingJoystick::InitPos}});

    void Start() override;
    void OnPointerDown(Platform::UI::PointerEventData& aEventData) override;
    void OnPointerUp(Platform::UI::PointerEventData& aEventData) override;

    // Forgets the rest position (the ring then rests at the corner) and hides the ring; the
    // caller runs the initialiser after it.
    void ResetJoystick();

private:
    void SetImagesEnabled(bool aEnabled);
};
