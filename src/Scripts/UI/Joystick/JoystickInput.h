#pragma once
// The maths of the on-screen stick, apart from its rectangles: a finger's offset from the centre
// of the stick's background, in the background's own units, becomes the input vector, and the
// input places the handle.
//
//   input  = offset / radius, the unused axis zeroed; longer than 1: normalised; not longer than
//            the dead zone: zero
//   handle = input * radius * handleRange      (the handle's anchored position)
#include "Platform/Math/Vector.h"
#include "Scripts/UI/Joystick/AxisOptions.h"

#include <cmath>

class JoystickInput {
public:
    JoystickInput() = delete;

    static Platform::Vector2 FromOffset(Platform::Vector2 aOffset, float aRadius, float aDeadZone, AxisOptions aAxis) {
        // A rect of no size gives no direction rather than an infinite one.
        if (!(aRadius > 0.0f)) return Platform::Vector2(0.0f);
        Platform::Vector2 input = aOffset / aRadius;
        if (aAxis == AxisOptions::Horizontal) input.y = 0.0f;
        if (aAxis == AxisOptions::Vertical) input.x = 0.0f;
        const float magnitude = std::sqrt(input.x * input.x + input.y * input.y);
        if (!(magnitude > aDeadZone)) return Platform::Vector2(0.0f);
        if (magnitude > 1.0f) input /= magnitude;
        return input;
    }

    static Platform::Vector2 HandlePosition(Platform::Vector2 aInput, float aRadius, float aHandleRange) {
        return aInput * aRadius * aHandleRange;
    }
};
