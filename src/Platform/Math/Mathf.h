#pragma once
// Scalar math with the engine's rules, in 32-bit floats. Angles are in degrees unless a name says
// otherwise. Rounding to whole numbers goes to the nearest, halves to even (2.5 -> 2, 3.5 -> 4), as
// the original runtime's rounding does; use std::round where halves must go away from zero.
#include "Platform/Core/Time.h"

#include <cmath>
#include <limits>

namespace Platform::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal), the engine's Epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

constexpr float Abs(float aV) { return aV < 0.0f ? -aV : aV; }
constexpr int Abs(int aV) { return aV < 0 ? -aV : aV; }
constexpr float Min(float aA, float aB) { return aA < aB ? aA : aB; }
constexpr float Max(float aA, float aB) { return aA > aB ? aA : aB; }
constexpr int Min(int aA, int aB) { return aA < aB ? aA : aB; }
constexpr int Max(int aA, int aB) { return aA > aB ? aA : aB; }

// 1 for zero and positive values (also +0 and -0), -1 for negative ones.
constexpr float Sign(float aV) { return aV >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float aV, float aLo, float aHi) { return aV < aLo ? aLo : (aV > aHi ? aHi : aV); }
constexpr int Clamp(int aV, int aLo, int aHi) { return aV < aLo ? aLo : (aV > aHi ? aHi : aV); }
constexpr float Clamp01(float aV) { return aV < 0.0f ? 0.0f : (aV > 1.0f ? 1.0f : aV); }

// a + (b - a) * t with t clamped to 0..1.
constexpr float Lerp(float aA, float aB, float aT) { return aA + (aB - aA) * Clamp01(aT); }
constexpr float LerpUnclamped(float aA, float aB, float aT) { return aA + (aB - aA) * aT; }
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float aA, float aB, float aV) { return aA != aB ? Clamp01((aV - aA) / (aB - aA)) : 0.0f; }

// Steps current towards target by at most maxDelta, never past it.
constexpr float MoveTowards(float aCurrent, float aTarget, float aMaxDelta) {
    if (Abs(aTarget - aCurrent) <= aMaxDelta) return aTarget;
    return aCurrent + Sign(aTarget - aCurrent) * aMaxDelta;
}

// True when a and b differ by less than a millionth of the larger magnitude (with a floor of
// 8 * Epsilon, so tiny values near zero compare equal to zero).
inline bool Approximately(float aA, float aB) {
    return std::fabs(aB - aA) < Max(1e-6f * Max(std::fabs(aA), std::fabs(aB)), Epsilon * 8.0f);
}

// Nearest whole number, halves to even; keeps NaN and infinities.
inline float Round(float aV) {
    if (!std::isfinite(aV)) return aV;
    const float lower = std::floor(aV);
    const float frac = aV - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
inline float Floor(float aV) { return std::floor(aV); }
inline float Ceil(float aV) { return std::ceil(aV); }

namespace Detail {
// Converts a whole-number float to int without undefined behaviour: NaN gives 0 and values
// outside the int range saturate.
inline int SaturateToInt(float aWhole) {
    if (std::isnan(aWhole)) return 0;
    if (aWhole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (aWhole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(aWhole);
}
} // namespace Detail

inline int RoundToInt(float aV) { return Detail::SaturateToInt(Round(aV)); }
inline int FloorToInt(float aV) { return Detail::SaturateToInt(std::floor(aV)); }
inline int CeilToInt(float aV) { return Detail::SaturateToInt(std::ceil(aV)); }

// Wraps t into 0..length (t - floor(t / length) * length, clamped): Repeat(-1, 360) = 359.
inline float Repeat(float aT, float aLength) { return Clamp(aT - std::floor(aT / aLength) * aLength, 0.0f, aLength); }
// Bounces t between 0 and length.
inline float PingPong(float aT, float aLength) {
    aT = Repeat(aT, aLength * 2.0f);
    return aLength - Abs(aT - aLength);
}

// The shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float aCurrent, float aTarget) {
    float delta = Repeat(aTarget - aCurrent, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Interpolates angles the short way round; t is clamped. The result is not wrapped.
inline float LerpAngle(float aA, float aB, float aT) {
    float delta = Repeat(aB - aA, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return aA + delta * Clamp01(aT);
}
inline float MoveTowardsAngle(float aCurrent, float aTarget, float aMaxDelta) {
    const float delta = DeltaAngle(aCurrent, aTarget);
    if (-aMaxDelta < delta && delta < aMaxDelta) return aTarget;
    return MoveTowards(aCurrent, aCurrent + delta, aMaxDelta);
}

// Critically damped spring towards target, reaching it in about smoothTime seconds; velocity is
// the caller's state between calls. The speed is limited to maxSpeed and the result never
// overshoots the target.
inline float SmoothDamp(float aCurrent, float aTarget, float& aCurrentVelocity, float aSmoothTime,
                        float aMaxSpeed = Infinity, float aDeltaTime = Time::deltaTime()) {
    aSmoothTime = Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = aCurrent - aTarget;
    const float originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    change = Clamp(change, -maxChange, maxChange);
    aTarget = aCurrent - change;
    const float temp = (aCurrentVelocity + omega * change) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - omega * temp) * exp;
    float output = aTarget + (change + temp) * exp;
    if ((originalTarget - aCurrent > 0.0f) == (output > originalTarget)) {
        // Landed on (or passed) the target: stop there and at rest.
        output = originalTarget;
        aCurrentVelocity = 0.0f;
    }
    return output;
}

} // namespace Platform::Mathf
