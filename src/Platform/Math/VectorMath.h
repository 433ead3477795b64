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
inline float Dot(const Vector3& aA, const Vector3& aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z; }
inline Vector3 Cross(const Vector3& aA, const Vector3& aB) {
    return {aA.y * aB.z - aA.z * aB.y, aA.z * aB.x - aA.x * aB.z, aA.x * aB.y - aA.y * aB.x};
}
inline float SqrMagnitude(const Vector3& aV) { return Dot(aV, aV); }
inline float Magnitude(const Vector3& aV) { return std::sqrt(SqrMagnitude(aV)); }
inline Vector3 Normalized(const Vector3& aV) {
    const float m = Magnitude(aV);
    return m > kNormalizeEpsilon ? aV / m : zero;
}
inline float Distance(const Vector3& aA, const Vector3& aB) { return Magnitude(aA - aB); }
inline bool ApproxEqual(const Vector3& aA, const Vector3& aB) { return SqrMagnitude(aA - aB) < kApproxEqualSqr; }
// Component-wise product.
inline Vector3 Scale(const Vector3& aA, const Vector3& aB) { return {aA.x * aB.x, aA.y * aB.y, aA.z * aB.z}; }
inline Vector3 Min(const Vector3& aA, const Vector3& aB) {
    return {Mathf::Min(aA.x, aB.x), Mathf::Min(aA.y, aB.y), Mathf::Min(aA.z, aB.z)};
}
inline Vector3 Max(const Vector3& aA, const Vector3& aB) {
    return {Mathf::Max(aA.x, aB.x), Mathf::Max(aA.y, aB.y), Mathf::Max(aA.z, aB.z)};
}

inline Vector3 LerpUnclamped(const Vector3& aA, const Vector3& aB, float aT) { return aA + (aB - aA) * aT; }
inline Vector3 Lerp(const Vector3& aA, const Vector3& aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }

// Steps current towards target by at most maxDistanceDelta, never past it.
inline Vector3 MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDistanceDelta) {
    const Vector3 toTarget = aTarget - aCurrent;
    const float sqrDist = SqrMagnitude(toTarget);
    if (sqrDist == 0.0f || (aMaxDistanceDelta >= 0.0f && sqrDist <= aMaxDistanceDelta * aMaxDistanceDelta)) return aTarget;
    return aCurrent + toTarget / std::sqrt(sqrDist) * aMaxDistanceDelta;
}

// The part of v along onNormal (zero when onNormal is zero).
inline Vector3 Project(const Vector3& aV, const Vector3& aOnNormal) {
    const float sqrMag = Dot(aOnNormal, aOnNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    return aOnNormal * (Dot(aV, aOnNormal) / sqrMag);
}
// v with its part along planeNormal removed.
inline Vector3 ProjectOnPlane(const Vector3& aV, const Vector3& aPlaneNormal) {
    const float sqrMag = Dot(aPlaneNormal, aPlaneNormal);
    if (sqrMag < Mathf::Epsilon) return aV;
    return aV - aPlaneNormal * (Dot(aV, aPlaneNormal) / sqrMag);
}
inline Vector3 Reflect(const Vector3& aDirection, const Vector3& aNormal) {
    return aDirection - 2.0f * Dot(aNormal, aDirection) * aNormal;
}

// Unsigned angle between two directions in degrees (0 when either is about zero).
inline float Angle(const Vector3& aFrom, const Vector3& aTo) {
    const float denominator = std::sqrt(SqrMagnitude(aFrom) * SqrMagnitude(aTo));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}
// Angle from `from` to `to` signed by the turn about axis (positive = clockwise looking down the
// axis in this left-handed space, e.g. from forward to right about up is +90).
inline float SignedAngle(const Vector3& aFrom, const Vector3& aTo, const Vector3& aAxis) {
    return Angle(aFrom, aTo) * Mathf::Sign(Dot(aAxis, Cross(aFrom, aTo)));
}

// v shortened to maxLength when longer.
inline Vector3 ClampMagnitude(const Vector3& aV, float aMaxLength) {
    const float sqrMag = SqrMagnitude(aV);
    if (sqrMag > aMaxLength * aMaxLength) return aV / std::sqrt(sqrMag) * aMaxLength;
    return aV;
}

// Critically damped spring towards target (see Mathf::SmoothDamp): speed limited to maxSpeed,
// never overshooting; velocity is the caller's state between calls.
inline Vector3 SmoothDamp(const Vector3& aCurrent, Vector3 aTarget, Vector3& aCurrentVelocity, float aSmoothTime,
                          float aMaxSpeed = Mathf::Infinity, float aDeltaTime = Time::deltaTime()) {
    aSmoothTime = Mathf::Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = aCurrent - aTarget;
    const Vector3 originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    const float sqrChange = SqrMagnitude(change);
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    aTarget = aCurrent - change;
    const Vector3 temp = (aCurrentVelocity + omega * change) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - omega * temp) * exp;
    Vector3 output = aTarget + (change + temp) * exp;
    if (Dot(originalTarget - aCurrent, output - originalTarget) > 0.0f) {
        // Passed the target: stop on it and at rest.
        output = originalTarget;
        aCurrentVelocity = zero;
    }
    return output;
}

// ---- Vector2 ----
inline constexpr Vector2 zero2{0.0f, 0.0f};

inline float Dot(const Vector2& aA, const Vector2& aB) { return aA.x * aB.x + aA.y * aB.y; }
inline float SqrMagnitude(const Vector2& aV) { return Dot(aV, aV); }
inline float Magnitude(const Vector2& aV) { return std::sqrt(SqrMagnitude(aV)); }
inline Vector2 Normalized(const Vector2& aV) {
    const float m = Magnitude(aV);
    return m > kNormalizeEpsilon ? aV / m : zero2;
}
inline float Distance(const Vector2& aA, const Vector2& aB) { return Magnitude(aA - aB); }
inline bool ApproxEqual(const Vector2& aA, const Vector2& aB) { return SqrMagnitude(aA - aB) < kApproxEqualSqr; }
inline Vector2 Scale(const Vector2& aA, const Vector2& aB) { return {aA.x * aB.x, aA.y * aB.y}; }
inline Vector2 LerpUnclamped(const Vector2& aA, const Vector2& aB, float aT) { return aA + (aB - aA) * aT; }
inline Vector2 Lerp(const Vector2& aA, const Vector2& aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }
inline Vector2 MoveTowards(const Vector2& aCurrent, const Vector2& aTarget, float aMaxDistanceDelta) {
    const Vector2 toTarget = aTarget - aCurrent;
    const float sqrDist = SqrMagnitude(toTarget);
    if (sqrDist == 0.0f || (aMaxDistanceDelta >= 0.0f && sqrDist <= aMaxDistanceDelta * aMaxDistanceDelta)) return aTarget;
    return aCurrent + toTarget / std::sqrt(sqrDist) * aMaxDistanceDelta;
}
inline Vector2 ClampMagnitude(const Vector2& aV, float aMaxLength) {
    const float sqrMag = SqrMagnitude(aV);
    if (sqrMag > aMaxLength * aMaxLength) return aV / std::sqrt(sqrMag) * aMaxLength;
    return aV;
}
inline float Angle(const Vector2& aFrom, const Vector2& aTo) {
    const float denominator = std::sqrt(SqrMagnitude(aFrom) * SqrMagnitude(aTo));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}
// Positive when `to` lies counter-clockwise of `from` (x right, y up).
inline float SignedAngle(const Vector2& aFrom, const Vector2& aTo) {
    return Angle(aFrom, aTo) * Mathf::Sign(aFrom.x * aTo.y - aFrom.y * aTo.x);
}

} // namespace Platform::VectorMath
