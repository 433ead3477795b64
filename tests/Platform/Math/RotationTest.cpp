/*
 * Fixes the conventions of the rotation and vector maths: a left-handed space with Y up, angles in
 * degrees, and Euler angles applied in the order Z, X, Y. Known directions are rotated first, and
 * later tests then use Euler as the yardstick for LookRotation, AngleAxis and interpolation.
 * Results are compared through small helpers, because float trigonometry is inexact and one
 * rotation can be written in several ways. Degenerate input such as zero vectors, opposite
 * directions and gimbal lock has a defined result that callers can build on.
 */
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform;
namespace VM = Platform::VectorMath;
namespace QM = Platform::QuaternionMath;

std::string Str(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Loose enough for float trigonometry, tight enough to tell directions apart.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) { return VM::Distance(a, b) < tolerance; }
// Compares by the angle between the two, in degrees, so q and -q count as equal. ApproxEqual would
// tell them apart.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return QM::Angle(a, b) < 0.01f; }
bool SameAngles(const Vector3& a, const Vector3& b) {
    // Taking the difference around the circle makes 359.9999 match 0, which a plain subtraction
    // would reject.
    return Mathf::Abs(Mathf::DeltaAngle(a.x, b.x)) < 1e-3f && Mathf::Abs(Mathf::DeltaAngle(a.y, b.y)) < 1e-3f &&
           Mathf::Abs(Mathf::DeltaAngle(a.z, b.z)) < 1e-3f;
}

TEST(Rotation, KnownEulerRotationsOfTheLeftHandedYUpSpace) {
    struct Row {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Positive pitch turns forward down, and positive yaw turns it right. The order shows in {90,
    // 0, 90} on right: the roll takes it to up, then the pitch takes up to forward. In {0, 90, 90}
    // the roll takes up to left and the yaw takes left to forward.
    const std::vector<Row> rows = {
        {{0, 90, 0}, VM::forward, VM::right},  {{0, -90, 0}, VM::forward, VM::left},
        {{0, 90, 0}, VM::right, VM::back},     {{90, 0, 0}, VM::forward, VM::down},
        {{-90, 0, 0}, VM::forward, VM::up},    {{90, 0, 0}, VM::up, VM::forward},
        {{0, 0, 90}, VM::right, VM::up},       {{0, 0, 90}, VM::up, VM::left},
        {{0, 180, 0}, VM::forward, VM::back},  {{0, 0, 0}, VM::forward, VM::forward},
        // Z first, then X, then Y: roll leaves forward alone, pitch then yaw move it.
        {{90, 90, 0}, VM::forward, VM::down},  {{0, 90, 90}, VM::up, VM::forward},
        {{90, 0, 90}, VM::right, VM::forward}, {{45, 90, 0}, VM::forward, VM::Normalized({1, -1, 0})},
    };
    for (const auto& r : rows) {
        const Vector3 got = QM::Euler(r.euler) * r.input;
        EXPECT_TRUE(Near(got, r.expected)) << "Euler" << Str(r.euler) << " * " << Str(r.input) << " = " << Str(got);
        // Rotate and the * operator are two ways to the same result and must not drift apart.
        EXPECT_TRUE(Near(QM::Rotate(QM::Euler(r.euler), r.input), got));
    }
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Row {
        Vector3 in;
        Vector3 out;
    };
    // At x = 90 yaw and roll turn about the same line, so just their difference counts and z reads
    // 0: 30 - 20 = 10. At x = -90 it is their sum, 30 + 20 = 50.
    const std::vector<Row> rows = {
        {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},    {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},      {{0, 0, -45}, {0, 0, 315}},      {{45, 135, 225}, {45, 135, 225}},
        {{0, 450, 0}, {0, 90, 0}},       {{80, 10, 5}, {80, 10, 5}},      {{280, 300, 10}, {280, 300, 10}},
        {{120, 0, 0}, {60, 180, 180}},   // x beyond 90 reads as the equivalent x in [-90, 90]
        {{90, 30, 0}, {90, 30, 0}},      // gimbal lock, z folded into y
        {{90, 30, 20}, {90, 10, 0}},     {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& r : rows) {
        const Vector3 got = QM::EulerAngles(QM::Euler(r.in));
        EXPECT_TRUE(SameAngles(got, r.out)) << Str(r.in) << " read " << Str(got);
        // Needed separately, since SameAngles would accept -10 for 350.
        EXPECT_TRUE(got.x >= 0 && got.x < 360 && got.y >= 0 && got.y < 360 && got.z >= 0 && got.z < 360);
        // The angles may change on the way, as 120 turns into (60, 180, 180), but the rotation
        // they describe may not.
        EXPECT_TRUE(SameRotation(QM::Euler(got), QM::Euler(r.in))) << Str(r.in);
    }
}

TEST(Rotation, EulerRoundTripOverAGrid) {
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -180; y <= 180; y += 45)
            for (float z = -180; z <= 180; z += 45) {
                // The steps of 22.5 and 45 are exact in float, so the loops hit -90, 90 and both
                // 180 ends precisely, including the gimbal lock cases. Rotations are compared
                // rather than angles, because several angle triples can describe one rotation.
                const Quaternion q = QM::Euler(x, y, z);
                EXPECT_TRUE(SameRotation(QM::Euler(QM::EulerAngles(q)), q)) << x << " " << y << " " << z;
            }
}

TEST(Rotation, LookRotation) {
    // A zero direction points nowhere, so the identity is returned.
    EXPECT_TRUE(QM::ApproxEqual(QM::LookRotation(VM::zero), QM::Identity()));
    EXPECT_TRUE(QM::ApproxEqual(QM::LookRotation(VM::forward), QM::Identity()));
    EXPECT_TRUE(SameRotation(QM::LookRotation(VM::right), QM::Euler(0, 90, 0)));
    // Just the direction matters, not its length.
    EXPECT_TRUE(SameRotation(QM::LookRotation({0, 0, -3}), QM::Euler(0, 180, 0)));
    // With right as the up hint the view rolls by -90 about forward, which carries up to right.
    EXPECT_TRUE(SameRotation(QM::LookRotation(VM::forward, VM::right), QM::Euler(0, 0, -90)));
    // Forward parallel to up: still points forward where asked, no NaN.
    for (const Vector3 f : {VM::up, VM::down}) {
        const Quaternion q = QM::LookRotation(f);
        EXPECT_TRUE(Near(q * VM::forward, f)) << Str(q * VM::forward);
        // A dot product of 1 with itself means unit length; a NaN would fail this check too.
        EXPECT_NEAR(QM::Dot(q, q), 1.0f, 1e-5f);
    }
    const Vector3 dir = VM::Normalized({1, 2, 3});
    const Quaternion q = QM::LookRotation(dir, VM::up);
    EXPECT_TRUE(Near(q * VM::forward, dir));
    EXPECT_NEAR(VM::Dot(q * VM::right, VM::up), 0.0f, 1e-6f); // no roll: right stays level
}

TEST(Rotation, FromToAngleAxisAndInverse) {
    EXPECT_TRUE(Near(QM::FromToRotation(VM::forward, VM::up) * VM::forward, VM::up));
    // For opposite directions the cross product is zero and gives no axis, so another
    // perpendicular one has to be used. Two different pairs are tried, as one fixed axis could not
    // serve every direction.
    EXPECT_TRUE(Near(QM::FromToRotation(VM::forward, VM::back) * VM::forward, VM::back));
    EXPECT_TRUE(Near(QM::FromToRotation(VM::right, VM::left) * VM::right, VM::left));
    EXPECT_TRUE(QM::ApproxEqual(QM::FromToRotation(VM::zero, VM::up), QM::Identity()));
    EXPECT_TRUE(SameRotation(QM::AngleAxis(90, VM::up), QM::Euler(0, 90, 0)));
    // The axis need not have unit length, and a zero axis gives the identity.
    EXPECT_TRUE(SameRotation(QM::AngleAxis(90, {0, 5, 0}), QM::Euler(0, 90, 0)));
    EXPECT_TRUE(QM::ApproxEqual(QM::AngleAxis(90, VM::zero), QM::Identity()));
    const Quaternion q = QM::Euler(10, 20, 30);
    EXPECT_TRUE(QM::ApproxEqual(q * QM::Inverse(q), QM::Identity()));
    EXPECT_NEAR(QM::Angle(QM::Identity(), QM::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_EQ(QM::Angle(q, -q), 0.0f);    // the same rotation
    EXPECT_FALSE(QM::ApproxEqual(q, -q)); // but the engine's == compares the dot, not its size
}

TEST(Rotation, InterpolationClampsAndTakesTheShortWay) {
    const Quaternion a = QM::Identity();
    const Quaternion b = QM::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(QM::Slerp(a, b, 0.5f), QM::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(QM::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(QM::Slerp(a, b, -1.0f), a));
    // Unclamped, a factor of 2 continues past the target to twice the angle, 2 * 90 = 180.
    EXPECT_TRUE(SameRotation(QM::SlerpUnclamped(a, b, 2.0f), QM::Euler(0, 180, 0)));
    // Halfway between two rotations a normalised linear blend agrees with Slerp by symmetry.
    // Elsewhere along the way the two can differ, so other factors would not suit this check.
    EXPECT_TRUE(SameRotation(QM::Lerp(a, b, 0.5f), QM::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(QM::Lerp(a, b, 3.0f), b));
    // 350 degrees away the short way is -10: half way is -5, given either sign of the target.
    EXPECT_TRUE(SameRotation(QM::Slerp(a, QM::Euler(0, 350, 0), 0.5f), QM::Euler(0, -5, 0)));
    // Negating the target changes its four numbers but not the rotation, and the path must not
    // become the long one because of it.
    EXPECT_TRUE(SameRotation(QM::Slerp(a, -QM::Euler(0, 350, 0), 0.5f), QM::Euler(0, -5, 0)));
    // The last argument is the largest turn allowed in degrees; a limit beyond the remaining 90
    // stops at the target.
    EXPECT_TRUE(SameRotation(QM::RotateTowards(a, b, 30), QM::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(QM::RotateTowards(a, b, 300), b));
}

TEST(VectorMath, ConventionsAndHelpers) {
    // Normalising: length 1e-5 or less gives zero.
    EXPECT_EQ(VM::Normalized(Vector3(1e-5f, 0, 0)), VM::zero);
    EXPECT_EQ(VM::Normalized(Vector3(0, 0, 0)), VM::zero);
    // Twice the cut-off length is enough to be scaled up to a full unit vector.
    EXPECT_TRUE(Near(VM::Normalized(Vector3(2e-5f, 0, 0)), VM::right));
    EXPECT_EQ(VM::Normalized(Vector2(0, 0)), Vector2(0, 0));
    EXPECT_EQ(VM::Normalized(Vector2(0, 3)), Vector2(0, 1));

    // The engine's == threshold: squared distance below 9.99999944e-11.
    EXPECT_TRUE(VM::ApproxEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));
    // The square of 1.1e-5 is 1.21e-10, above the threshold; that of 9e-6 is 8.1e-11, below it.
    EXPECT_FALSE(VM::ApproxEqual(Vector3(0, 0, 0), Vector3(0, 0, 1.1e-5f)));
    EXPECT_TRUE(VM::ApproxEqual(Vector3(0, 0, 0), Vector3(0, 0, 9e-6f)));
    EXPECT_TRUE(VM::ApproxEqual(Vector2(0, 0), Vector2(9e-6f, 0)));

    EXPECT_EQ(VM::MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 4), Vector3(4, 0, 0));
    // The target is 5 away and the step allows 10, so the result is the target itself.
    EXPECT_EQ(VM::MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
    EXPECT_EQ(VM::MoveTowards(Vector2(0, 0), Vector2(0, 8), 2), Vector2(0, 2));
    EXPECT_EQ(VM::Lerp(Vector3(0, 0, 0), Vector3(4, 0, 0), 2), Vector3(4, 0, 0));
    EXPECT_EQ(VM::LerpUnclamped(Vector3(0, 0, 0), Vector3(4, 0, 0), 2), Vector3(8, 0, 0));
    // Length 10 is halved to 5 with its direction kept; vectors that are already shorter stay
    // unchanged.
    EXPECT_EQ(VM::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
    EXPECT_EQ(VM::ClampMagnitude(Vector3(0, 1, 0), 5), Vector3(0, 1, 0));
    // The dot product 6 over the squared length 4 scales (2, 0, 0) by 1.5. A zero vector to
    // project on would divide by zero, so it gives zero.
    EXPECT_EQ(VM::Project(Vector3(3, 4, 0), Vector3(2, 0, 0)), Vector3(3, 0, 0));
    EXPECT_EQ(VM::Project(Vector3(3, 4, 0), VM::zero), VM::zero);
    EXPECT_EQ(VM::ProjectOnPlane(Vector3(3, 4, 5), VM::up), Vector3(3, 0, 5));
    EXPECT_EQ(VM::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(VM::Cross(VM::right, VM::up), VM::forward);
    EXPECT_NEAR(VM::Angle(VM::forward, VM::right), 90.0f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
    EXPECT_EQ(VM::Angle(VM::zero, VM::right), 0.0f);
    // Seen along the up axis, turning to the right is positive, matching positive yaw. The 2D
    // version has no axis and counts from x towards y as positive.
    EXPECT_NEAR(VM::SignedAngle(VM::forward, VM::right, VM::up), 90.0f, 1e-4f);
    EXPECT_NEAR(VM::SignedAngle(VM::forward, VM::left, VM::up), -90.0f, 1e-4f);
    EXPECT_NEAR(VM::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_EQ(VM::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorMath, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 velocity = VM::zero;
    Vector3 p = VM::zero;
    const Vector3 target(3, 0, 4);
    for (int i = 0; i < 128; ++i) {
        p = VM::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 64.0f);
        // The path is a straight line from the origin to a target of length 5, so a length above 5
        // would mean an overshoot.
        EXPECT_LE(VM::Magnitude(p), 5.0f + 1e-5f);
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));
    velocity = Vector3(0, 0, 100);
    // Starts 0.01 short at speed 100, so a plain step would fly past. The result is the target,
    // and the velocity is cleared so that the next call does not move away again.
    EXPECT_EQ(VM::SmoothDamp(Vector3(3, 0, 3.99f), target, velocity, 0.25f, Mathf::Infinity, 0.25f), target);
    EXPECT_EQ(velocity, VM::zero);
}

} // namespace
