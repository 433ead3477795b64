/*
 * Samples the easing curves at their ends, outside their range and at a few inner points, to fix
 * the shape that tweens rely on.
 */
#include "Platform/Tween/Ease.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Filled by hand: a curve added to Ease is not covered by the end-point test until it is listed
// here.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,   Ease::OutSine,    Ease::InOutSine,
                         Ease::InBack,    Ease::OutBack,   Ease::InOutBack, Ease::InBounce,   Ease::OutBounce,
                         Ease::InOutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        // Compared exactly, since an end value slightly off 1 would leave a tween short of its
        // target.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        // Outside 0..1 the time is clamped.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
}

TEST(EaseTest, ValuesAtQuarters) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, OutBackOvershootsOnTheWay) {
    // Clamping applies to the time, not to the result, so users of a curve must accept values
    // outside 0..1.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.25f), 0.0f);
}

TEST(EaseTest, TheDefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

} // namespace
