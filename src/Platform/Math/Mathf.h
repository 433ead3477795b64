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

constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

// 1 for zero and positive values (also +0 and -0), -1 for negative ones.
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// a + (b - a) * t with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Steps current towards target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// True when a and b differ by less than a millionth of the larger magnitude (with a floor of
// 8 * Epsilon, so tiny values near zero compare equal to zero).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Nearest whole number, halves to even; keeps NaN and infinities.
inline float Round(float v) {
    if (!std::isfinite(v)) return v;
    const float lower = std::floor(v);
    const float frac = v - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }

namespace Detail {
// Converts a whole-number float to int without undefined behaviour: NaN gives 0 and values
// outside the int range saturate.
inline int SaturateToInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}
} // namespace Detail

inline int RoundToInt(float v) { return Detail::SaturateToInt(Round(v)); }
inline int FloorToInt(float v) { return Detail::SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return Detail::SaturateToInt(std::ceil(v)); }

// Wraps t into 0..length (t - floor(t / length) * length, clamped): Repeat(-1, 360) = 359.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// The shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Interpolates angles the short way round; t is clamped. The result is not wrapped.
inline float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target, reaching it in about smoothTime seconds; velocity is
// the caller's state between calls. The speed is limited to maxSpeed and the result never
// overshoots the target.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed = Infinity, float deltaTime = Time::deltaTime()) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Landed on (or passed) the target: stop there and at rest.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

} // namespace Platform::Mathf
