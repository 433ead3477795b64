#pragma once
// Rotation helpers with the engine's conventions, over glm::quat (Platform::Quaternion).
// Namespace Platform::QuaternionMath.
//
// - Left-handed, Y up, +Z forward, +X right; a positive angle about an axis turns clockwise when
//   looking along the axis (Euler(0, 90, 0) turns forward into right).
// - Euler angles are degrees, applied Z first, then X, then Y (q = Y * X * Z), and read back by
//   EulerAngles in [0, 360).
// - q * v rotates a vector (glm's operator); a * b applies b first, then a.
// - Slerp and Lerp clamp t to 0..1 and take the shorter way round.
// - ApproxEqual is the engine's quaternion ==: Dot(a, b) > 1 - 1e-6 (so q and -q, the same
//   rotation, do not compare equal; Angle(q, -q) is 0).
#include "Platform/Math/Vector.h"

namespace Platform::QuaternionMath {

inline constexpr float kDotEqualEpsilon = 1e-6f;

// The identity rotation (w = 1).
Quaternion Identity();
// A quaternion from components given in x, y, z, w order.
Quaternion FromXYZW(float aX, float aY, float aZ, float aW);

float Dot(const Quaternion& aA, const Quaternion& aB);
bool ApproxEqual(const Quaternion& aA, const Quaternion& aB);
// Unit length; a (near) zero quaternion becomes the identity.
Quaternion Normalize(const Quaternion& aQ);
Quaternion Inverse(const Quaternion& aQ);

// Rotation of `degrees` about axis (normalised here; a zero axis gives the identity).
Quaternion AngleAxis(float aDegrees, const Vector3& aAxis);
// Rotation applying z degrees about Z, then x about X, then y about Y.
Quaternion Euler(float aX, float aY, float aZ);
Quaternion Euler(const Vector3& aDegrees);
// Euler angles (x, y, z) of q in degrees, each in [0, 360). At x = 90 or 270 (gimbal lock) the
// turn is reported in y with z = 0.
Vector3 EulerAngles(const Quaternion& aQ);

// Rotation whose +Z points along forward and whose +Y lies in the plane of forward and up.
// A zero forward gives the identity; a forward parallel to up gives the shortest rotation from
// +Z to forward.
Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = Vector3(0.0f, 1.0f, 0.0f));
// Shortest rotation turning direction `from` into direction `to` (identity if either is zero;
// a half turn about some perpendicular axis when they are opposite).
Quaternion FromToRotation(const Vector3& aFrom, const Vector3& aTo);

// Spherical interpolation the short way round; t clamped to 0..1 (Slerp) or not (SlerpUnclamped).
Quaternion Slerp(const Quaternion& aA, const Quaternion& aB, float aT);
Quaternion SlerpUnclamped(const Quaternion& aA, const Quaternion& aB, float aT);
// Normalised linear interpolation the short way round; t clamped to 0..1.
Quaternion Lerp(const Quaternion& aA, const Quaternion& aB, float aT);
Quaternion LerpUnclamped(const Quaternion& aA, const Quaternion& aB, float aT);

// Angle in degrees between two rotations (0 when ApproxEqual by |dot|).
float Angle(const Quaternion& aA, const Quaternion& aB);
// Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
Quaternion RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegreesDelta);

// q applied to v (the same as q * v).
Vector3 Rotate(const Quaternion& aQ, const Vector3& aV);

} // namespace Platform::QuaternionMath
