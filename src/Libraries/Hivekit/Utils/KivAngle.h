#pragma once
// Angle helpers in degrees, in 32-bit floats.
namespace Hivekit::Utils {

class KivAngle {
public:
    static constexpr float RadToDeg = 180.0f / 3.14159265358979f;
    static constexpr float DegToRad = 3.14159265358979f / 180.0f;

    // Interpolates along the shorter arc (aCoef is not clamped) and wraps the result into
    // -180..180: LerpDeg(170, -170, 0.5) is 180, LerpDeg(-170, 170, 0.5) is -180.
    static float LerpDeg(float aLower, float aUpper, float aCoef);
};

} // namespace Hivekit::Utils
