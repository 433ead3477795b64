/*
 * Checks degree interpolation and frame rate smoothing against numbers worked out by hand, with
 * the angle rows compared exactly and the settled frame rate within a tolerance.
 */
#include "Libraries/Hivekit/Utils/KivAngle.h"
#include "Libraries/Hivekit/Utils/KivFpsCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Hivekit::Utils::KivAngle;

struct LerpCase {
    float lower, upper, coef, expected;
};

TEST(KivAngle, LerpDegTakesTheShortArcAndWraps) {
    const LerpCase cases[] = {
        {170.0f, -170.0f, 0.5f, 180.0f},   // upper becomes 190, v = 180 stays
        {-170.0f, 170.0f, 0.5f, -180.0f},  // upper becomes -190, v = -180 stays
        {0.0f, -190.0f, 1.0f, 170.0f},     // upper becomes 170 (shorter arc)
        {-190.0f, 0.0f, 0.0f, 170.0f},     // v = -190 wraps to 170
        {190.0f, 0.0f, 0.0f, -170.0f},     // v = 190 wraps to -170
        {-180.0f, -180.0f, 0.5f, -180.0f}, // -180 stays -180
        {0.0f, 90.0f, 0.5f, 45.0f},
        {0.0f, 90.0f, 3.0f, -90.0f},       // coefficient not clamped: 270 wraps to -90
        {10.0f, 20.0f, -1.0f, 0.0f},
    };
    for (const LerpCase& c : cases) {
        // All rows share one assertion, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << c.lower << " -> " << c.upper << " at " << c.coef);
        EXPECT_EQ(KivAngle::LerpDeg(c.lower, c.upper, c.coef), c.expected);
    }
}

TEST(KivFpsCounter, SmoothsFromZero) {
    Hivekit::Utils::KivFpsCounter counter;
    EXPECT_EQ(counter.Fps(), 0.0f);
    counter.Update(1.0f / 60.0f);
    // One 1/60 s frame reads 600, not 60: the expected numbers fit a smoothed frame time that
    // starts at 0 and moves a tenth of the way per update, here to 1/600 s. After about a hundred
    // updates the start no longer shows.
    EXPECT_FLOAT_EQ(counter.Fps(), 600.0f);
    EXPECT_FLOAT_EQ(counter.Ms(), 1000.0f / 600.0f);
    for (int i = 0; i < 100; ++i) counter.Update(1.0f / 60.0f);
    EXPECT_NEAR(counter.Fps(), 60.0f, 0.01f);
}

TEST(KivFpsCounter, AZeroFirstFrameReadsInfinite) {
    Hivekit::Utils::KivFpsCounter counter;
    // A counter without updates reads 0, while one that has seen a single zero-length frame reads
    // infinity.
    counter.Update(0.0f);
    EXPECT_TRUE(std::isinf(counter.Fps()));
}

} // namespace
