#include "Platform/Math/QuaternionMath.h"

#include "Platform/Math/Mathf.h"
#include "Platform/Math/VectorMath.h"

#include <cmath>

namespace Platform::QuaternionMath {
namespace {

// Reads an angle in degrees back into [0, 360); float rounding can make a tiny negative angle
// wrap to exactly 360, which is 0.
float Wrap360(float degrees) {
    float r = Mathf::Repeat(degrees, 360.0f);
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

} // namespace

Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion FromXYZW(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

bool ApproxEqual(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kDotEqualEpsilon; }

Quaternion Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-20f) return Identity();
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

Quaternion Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < 1e-30f) return Identity();
    return Quaternion(q.w / sqrLength, -q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = VectorMath::Normalized(axis);
    if (n == VectorMath::zero) return Identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = AngleAxis(x, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = AngleAxis(y, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = AngleAxis(z, Vector3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& rotation) {
    const Quaternion q = Normalize(rotation);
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

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = VectorMath::Normalized(from);
    const Vector3 t = VectorMath::Normalized(to);
    if (f == VectorMath::zero || t == VectorMath::zero) return Identity();
    const float d = VectorMath::Dot(f, t);
    if (d >= 1.0f - kDotEqualEpsilon) return Identity();
    if (d <= -1.0f + kDotEqualEpsilon) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = VectorMath::Cross(VectorMath::right, f);
        if (VectorMath::SqrMagnitude(axis) < 1e-6f) axis = VectorMath::Cross(VectorMath::up, f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = VectorMath::Cross(f, t);
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = VectorMath::Normalized(forward);
    if (z == VectorMath::zero) return Identity();
    const Vector3 u = VectorMath::Normalized(up);
    Vector3 x = VectorMath::Cross(u, z);
    if (VectorMath::SqrMagnitude(x) < 1e-12f) return FromToRotation(VectorMath::forward, z);
    x = VectorMath::Normalized(x);
    const Vector3 y = VectorMath::Cross(z, x);
    // Columns are the rotated +X, +Y, +Z.
    const glm::mat3 basis(x, y, z);
    return Normalize(glm::quat_cast(basis));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion near = Dot(a, b) < 0.0f ? -b : b;
    const Quaternion mixed(a.w + (near.w - a.w) * t, a.x + (near.x - a.x) * t, a.y + (near.y - a.y) * t,
                           a.z + (near.z - a.z) * t);
    return Normalize(mixed);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion near = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        near = -b;
    }
    if (cosine > 1.0f - kDotEqualEpsilon) return LerpUnclamped(a, near, t); // too close for sin() weights
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Normalize(Quaternion(a.w * wa + near.w * wb, a.x * wa + near.x * wb, a.y * wa + near.y * wb,
                                a.z * wa + near.z * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kDotEqualEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

} // namespace Platform::QuaternionMath
