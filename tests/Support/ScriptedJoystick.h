#pragma once
// A floating stick that a test holds at an exact direction instead of dragging a finger over
// it, for tests of what reads the stick (movement), where the direction must come through
// unchanged. Hold(zero) lets go.
#include "Platform/Math/Vector.h"
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"

namespace TestSupport {

class ScriptedJoystick : public FixedFloatingJoystick {
public:
    void Hold(Platform::Vector2 aDirection) { SetInput(aDirection); }
};

} // namespace TestSupport
