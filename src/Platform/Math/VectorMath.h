#pragma once
// Vector helpers with the engine's rules, over glm::vec2 / glm::vec3 (Platform::Vector2/3).
// Namespace Platform::VectorMath; every function has a Vector3 form and, where it is used for
// screen or stick input, a Vector2 form.
//
// - Normalising a vector of length 1e-5 or less gives the zero vector (no NaNs from zero input).
// - ApproxEqual is the engine's vector ==: squared length of the difference below 9.99999944e-11.
//   Plain == on glm vectors stays exact.
// - Lerp clamps t to 0..1; LerpUnclamped does not.
// - Angles are in degrees. The space is left-handed, Y up, +Z forward, +X right.
#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/Vector.h"

#include <cmath>

namespace Platform::VectorMath {

inline constexpr float kApproxEqualSqr = 9.99999944e-11f;
inline constexpr float kNormalizeEpsilon = 1e-5f;

// Directions of the left-handed, Y-up, Z-forward space.
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

// ---- Vector3 ----
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > kNormalizeEpsilon ? v / m : zero;
}
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline bool ApproxEqual(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < kApproxEqualSqr; }
// Component-wise product.
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
inline Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Steps current towards target by at most maxDistanceDelta, never past it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDist = SqrMagnitude(toTarget);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

// The part of v along onNormal (zero when onNormal is zero).
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    return onNormal * (Dot(v, onNormal) / sqrMag);
}
// v with its part along planeNormal removed.
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
}
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

// Unsigned angle between two directions in degrees (0 when either is about zero).
inline float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}
// Angle from `from` to `to` signed by the turn about axis (positive = clockwise looking down the
// axis in this left-handed space, e.g. from forward to right about up is +90).
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// v shortened to maxLength when longer.
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = SqrMagnitude(v);
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

// Critically damped spring towards target (see Mathf::SmoothDamp): speed limited to maxSpeed,
// never overshooting; velocity is the caller's state between calls.
inline Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                          float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime()) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = SqrMagnitude(change);
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Passed the target: stop on it and at rest.
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

// ---- Vector2 ----
inline constexpr Vector2 zero2{0.0f, 0.0f};

inline float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2& v) { return Dot(v, v); }
inline float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector2 Normalized(const Vector2& v) {
    const float m = Magnitude(v);
    return m > kNormalizeEpsilon ? v / m : zero2;
}
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
inline bool ApproxEqual(const Vector2& a, const Vector2& b) { return SqrMagnitude(a - b) < kApproxEqualSqr; }
inline Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDist = SqrMagnitude(toTarget);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}
inline Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = SqrMagnitude(v);
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}
inline float Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}
// Positive when `to` lies counter-clockwise of `from` (x right, y up).
inline float SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

} // namespace Platform::VectorMath
