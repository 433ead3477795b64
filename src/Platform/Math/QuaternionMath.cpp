/*
 * Builds, blends and compares rotations held as quaternions, with angles in degrees at the
 * interface. Most constructions go through AngleAxis or end in Normalize, and inputs that define
 * no direction fall back to the identity. A quaternion and its negation are the same rotation, so
 * the blends flip one input where needed to take the shorter way. Euler and EulerAngles share one
 * axis order and must change together.
 */
#include "Platform/Math/QuaternionMath.h"

#include "Platform/Math/Mathf.h"
#include "Platform/Math/VectorMath.h"

#include <cmath>

namespace Platform::QuaternionMath {
namespace {

// Reads an angle in degrees back into [0, 360); float rounding can make a tiny negative angle
// wrap to exactly 360, which is 0.
float Wrap360(float aDegrees) {
    float r = Mathf::Repeat(aDegrees, 360.0f);
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

} // namespace

Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// The constructor takes w first, hence the reordering.
Quaternion FromXYZW(float aX, float aY, float aZ, float aW) { return Quaternion(aW, aX, aY, aZ); }

float Dot(const Quaternion& aA, const Quaternion& aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w; }

// Meant for unit quaternions. It is sensitive to sign: q and -q have a dot product of -1 and do
// not compare equal here, although Angle reports 0 between them.
bool ApproxEqual(const Quaternion& aA, const Quaternion& aB) { return Dot(aA, aB) > 1.0f - kDotEqualEpsilon; }

Quaternion Normalize(const Quaternion& aQ) {
    const float length = std::sqrt(Dot(aQ, aQ));
    if (length < 1e-20f) return Identity();
    return Quaternion(aQ.w / length, aQ.x / length, aQ.y / length, aQ.z / length);
}

Quaternion Inverse(const Quaternion& aQ) {
    const float sqrLength = Dot(aQ, aQ);
    if (sqrLength < 1e-30f) return Identity();
    // The conjugate divided by the squared length also inverts quaternions that are not unit
    // length: one of length 2 gets an inverse of length 0.5.
    return Quaternion(aQ.w / sqrLength, -aQ.x / sqrLength, -aQ.y / sqrLength, -aQ.z / sqrLength);
}

Quaternion AngleAxis(float aDegrees, const Vector3& aAxis) {
    const Vector3 n = VectorMath::Normalized(aAxis);
    if (n == VectorMath::zero) return Identity();
    // A quaternion stores half the angle: 90 degrees about +Y gives w = y = 0.7071.
    const float half = aDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(float aX, float aY, float aZ) {
    const Quaternion qx = AngleAxis(aX, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = AngleAxis(aY, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = AngleAxis(aZ, Vector3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, so a vector is turned about Z, then X, then Y.
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }

Vector3 EulerAngles(const Quaternion& aRotation) {
    const Quaternion q = Normalize(aRotation);
    // Entries of the rotation matrix R = Ry * Rx * Rz (row, column) that the read needs.
    const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float r20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // R12 = -sin x; |cos x| from the entries it scales, for precision near +-90.
    const float cosX = std::sqrt(r02 * r02 + r22 * r22);
    // As cosX is not negative, x lies between -90 and 90 before wrapping, so angles outside that
    // come back in an equivalent form: Euler(100, 0, 0) reads as about (80, 180, 180).
    const float x = std::atan2(-r12, cosX);
    float y;
    float z;
    if (cosX > 1e-4f) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; report it all in y.
        y = std::atan2(-r20, r00);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion FromToRotation(const Vector3& aFrom, const Vector3& aTo) {
    const Vector3 f = VectorMath::Normalized(aFrom);
    const Vector3 t = VectorMath::Normalized(aTo);
    if (f == VectorMath::zero || t == VectorMath::zero) return Identity();
    const float d = VectorMath::Dot(f, t);
    if (d >= 1.0f - kDotEqualEpsilon) return Identity();
    if (d <= -1.0f + kDotEqualEpsilon) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = VectorMath::Cross(VectorMath::right, f);
        // If from lies along the right axis the first cross product vanishes, so up is used
        // instead.
        if (VectorMath::SqrMagnitude(axis) < 1e-6f) axis = VectorMath::Cross(VectorMath::up, f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = VectorMath::Cross(f, t);
    // For an angle a between the vectors, 1 + cos a and sin a are in the same ratio as cos(a/2)
    // and sin(a/2), so normalizing yields the half-angle form without trigonometry. At a right
    // angle, w and the axis part are both 1 and become 0.7071.
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp) {
    const Vector3 z = VectorMath::Normalized(aForward);
    if (z == VectorMath::zero) return Identity();
    const Vector3 u = VectorMath::Normalized(aUp);
    Vector3 x = VectorMath::Cross(u, z);
    // An up that is zero or parallel to forward leaves no sideways axis, so the shortest turn to
    // forward is used instead.
    if (VectorMath::SqrMagnitude(x) < 1e-12f) return FromToRotation(VectorMath::forward, z);
    x = VectorMath::Normalized(x);
    // Forward is kept exactly and up is only a hint: y is rebuilt perpendicular to both other
    // axes, so the matrix is a pure rotation.
    const Vector3 y = VectorMath::Cross(z, x);
    // Columns are the rotated +X, +Y, +Z.
    const glm::mat3 basis(x, y, z);
    return Normalize(glm::quat_cast(basis));
}

Quaternion LerpUnclamped(const Quaternion& aA, const Quaternion& aB, float aT) {
    const Quaternion near = Dot(aA, aB) < 0.0f ? -aB : aB;
    const Quaternion mixed(aA.w + (near.w - aA.w) * aT, aA.x + (near.x - aA.x) * aT, aA.y + (near.y - aA.y) * aT,
                           aA.z + (near.z - aA.z) * aT);
    // A straight mix of unit quaternions is shorter than 1, so it is brought back to unit length.
    return Normalize(mixed);
}

Quaternion Lerp(const Quaternion& aA, const Quaternion& aB, float aT) { return LerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }

Quaternion SlerpUnclamped(const Quaternion& aA, const Quaternion& aB, float aT) {
    float cosine = Dot(aA, aB);
    Quaternion near = aB;
    if (cosine < 0.0f) {
        cosine = -cosine;
        near = -aB;
    }
    if (cosine > 1.0f - kDotEqualEpsilon) return LerpUnclamped(aA, near, aT); // too close for sin() weights
    // This is half the turn between the rotations. For rotations 90 degrees apart it is 45
    // degrees, and at aT = 0.5 both weights are sin 22.5 / sin 45 = 0.5412. The flip and the early
    // return above keep the sine away from zero.
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - aT) * angle) / sine;
    const float wb = std::sin(aT * angle) / sine;
    return Normalize(Quaternion(aA.w * wa + near.w * wb, aA.x * wa + near.x * wb, aA.y * wa + near.y * wb,
                                aA.z * wa + near.z * wb));
}

Quaternion Slerp(const Quaternion& aA, const Quaternion& aB, float aT) { return SlerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }

float Angle(const Quaternion& aA, const Quaternion& aB) {
    // The absolute value ignores the sign of either quaternion, and the cap at 1 keeps rounding
    // from pushing acos out of its domain.
    const float d = Mathf::Min(std::fabs(Dot(aA, aB)), 1.0f);
    return d > 1.0f - kDotEqualEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegreesDelta) {
    const float angle = Angle(aFrom, aTo);
    // Angle returns exactly 0 for nearly equal rotations, so this test also prevents a division by
    // zero below.
    if (angle == 0.0f) return aTo;
    // A limit of 30 on a 90 degree turn gives a fraction of 1/3; the cap at 1 stops it from
    // passing aTo.
    return SlerpUnclamped(aFrom, aTo, Mathf::Min(1.0f, aMaxDegreesDelta / angle));
}

Vector3 Rotate(const Quaternion& aQ, const Vector3& aV) { return aQ * aV; }

} // namespace Platform::QuaternionMath
