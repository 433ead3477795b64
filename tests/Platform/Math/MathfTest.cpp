/*
 * Pins down the scalar helpers in Mathf and the colour types with tables of inputs and exact or
 * nearly exact results. The emphasis is on edges where a plain formula would go astray: halves,
 * values too big for an int, equal range ends, angles across 0/360 and steps that would pass their
 * target. Most helpers are pure functions; SmoothDamp instead keeps its speed in a variable owned
 * by the caller, which has to be handed back on each step.
 */
#include "Platform/Math/Mathf.h"
#include "Platform/Math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Platform;

TEST(Mathf, RoundingGoesToEvenOnHalves) {
    struct Row {
        float v;
        int round;
        int floor;
        int ceil;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2, and -0.5 gives 0. The value
    // 2.4999998 lies just below a half and must not be treated as one.
    const std::vector<Row> rows = {
        {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},     {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4999998f, 2, 2, 3}, {3.7f, 4, 3, 4},
        {-3.7f, -4, -4, -3}, {0.0f, 0, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Mathf::RoundToInt(r.v), r.round) << r.v;
        EXPECT_EQ(Mathf::FloorToInt(r.v), r.floor) << r.v;
        EXPECT_EQ(Mathf::CeilToInt(r.v), r.ceil) << r.v;
    }
    // No undefined behaviour on values that do not fit an int.
    EXPECT_EQ(Mathf::RoundToInt(3e10f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-3e10f), std::numeric_limits<int>::min());
    // NaN compares false against both int limits, so clamping alone would not catch it; it has its
    // own answer, 0.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, ClampLerpAndSign) {
    EXPECT_EQ(Mathf::Clamp01(-0.25f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.25f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // Lerp limits the factor to 0..1 and stops at an end, whereas LerpUnclamped goes on: 2 + 2 *
    // 1.5 = 5.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would mean dividing by zero, so the answer is 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero counts as positive, and negative zero compares equal to zero, so it gives 1 as well.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.25f), -1.0f);
}

TEST(Mathf, RepeatPingPongAndAngles) {
    struct Row {
        const char* what;
        float got;
        float want;
    };
    // Repeat stays in [0, length), also for negative input: -1 + 360 = 359. PingPong folds back at
    // the length, so 3 with length 2 is 1. DeltaAngle lies in (-180, 180], which is why -180 reads
    // as 180. LerpAngle does not wrap its result: 350 + 20 * 0.5 = 360. A negative step makes
    // MoveTowards go away from the target.
    const std::vector<Row> rows = {
        {"Repeat(-1,360)", Mathf::Repeat(-1.0f, 360.0f), 359.0f},
        {"Repeat(725,360)", Mathf::Repeat(725.0f, 360.0f), 5.0f},
        {"Repeat(360,360)", Mathf::Repeat(360.0f, 360.0f), 0.0f},
        {"Repeat(2.5,1)", Mathf::Repeat(2.5f, 1.0f), 0.5f},
        {"PingPong(3,2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong(4.5,2)", Mathf::PingPong(4.5f, 2.0f), 0.5f},
        {"DeltaAngle(10,350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(350,10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle(0,180)", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"DeltaAngle(0,-180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle(0,540)", Mathf::DeltaAngle(0.0f, 540.0f), 180.0f},
        {"LerpAngle(350,10,0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpAngle(10,350,0.25)", Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f},
        {"LerpAngle(0,90,2)", Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f},
        {"MoveTowards(0,10,4)", Mathf::MoveTowards(0.0f, 10.0f, 4.0f), 4.0f},
        {"MoveTowards(0,-10,4)", Mathf::MoveTowards(0.0f, -10.0f, 4.0f), -4.0f},
        {"MoveTowards(9,10,4)", Mathf::MoveTowards(9.0f, 10.0f, 4.0f), 10.0f},
        {"MoveTowards(0,10,-4)", Mathf::MoveTowards(0.0f, 10.0f, -4.0f), -4.0f},
        {"MoveTowardsAngle(350,10,5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle(350,10,30)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
    };
    for (const auto& r : rows) EXPECT_FLOAT_EQ(r.got, r.want) << r.what;
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the larger value: half a unit is negligible at a million. Near zero
    // a tiny fixed floor takes over, so 1e-30 already counts as different from 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float velocity = 0.0f;
    float x = 0.0f;
    float previous = x;
    // 64 steps of 1/64 s make one second, four times the smooth time. The gap left is then about
    // 10 * 9 * e^-8 = 0.03, inside the 0.05 allowed below.
    for (int i = 0; i < 64; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.25f, Mathf::Infinity, 1.0f / 64.0f);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.05f); // critically damped: 1 - (1 + 8t)e^(-8t) of the way after t = 1

    // The speed limit caps how far one step moves.
    velocity = 0.0f;
    // At a top speed of 2 a step of 0.25 s can cover at most 0.5.
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 2.0f, 0.25f);
    EXPECT_LT(limited, 0.5f);

    // A step that would pass the target lands on it and stops.
    velocity = 50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.25f, Mathf::Infinity, 0.25f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Color, ApproximateEqualityAndConversion) {
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f), Color(1.0f, 0.5f + 1e-6f, 0.0f, 1.0f));
    EXPECT_NE(Color(1.0f, 0.5f, 0.0f), Color(1.0f, 0.51f, 0.0f));
    // A default colour is fully transparent, unlike one built from three components, whose alpha
    // is 1.
    EXPECT_EQ(Color().a, 0.0f);
    // 0.5 * 255 is 127.5, which becomes 128.
    EXPECT_EQ(Color32::FromColor(Color(1.0f, 0.5f, 0.0f, 0.5f)), Color32(255, 128, 0, 128));
    // Channels are clamped to 0..1 before scaling; otherwise 2.0 and -1.0 would not fit a byte.
    EXPECT_EQ(Color32::FromColor(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    // Compares without the tolerance of ==, as 51/255 must give the same float as 0.2.
    EXPECT_TRUE(Color32(255, 0, 51, 255).ToColor().ExactlyEquals(Color(1.0f, 0.0f, 0.2f, 1.0f)));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
}

} // namespace
