/*
 * Fixes the random source to one known value, so that each expected range result is a plain
 * calculation. Script installs the source globally, and both the game's range and the engine's own
 * range then draw from it. It must be called before the draw it is meant for, and its value stays
 * in force until the next call.
 */
#include "Libraries/Hivekit/Utils/KivRandom.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Hivekit::Utils::KivRandom;

class KivRandomTest : public TestSupport::StaticsFixture {
protected:
    // Every draw sees aValue.
    void Script(float aValue) {
        auto source = std::make_shared<Platform::ScriptedRandom>();
        source->SetFallback(aValue);
        Platform::Random::SetSource(source);
    }
};

struct IntCase {
    int lower, upper;
    float v;
    int expected;
};

TEST_F(KivRandomTest, IntegerRangeRoundsHalvesToEvenSoTheTopIsIncluded) {
    // Expected is lower + v * (upper - lower), rounded. For bounds 5 and 3 at v = 1 that is 5 - 2
    // = 3. The ends get a smaller share than the inner values: in 0..2, 0 takes v up to 0.25, 2
    // takes v from 0.75, and 1 has the whole stretch between.
    const IntCase cases[] = {
        {0, 0, 0.7f, 0},
        {0, 1, 0.5f, 0},    // 0.5 rounds to even 0
        {0, 1, 0.5001f, 1},
        {0, 2, 0.25f, 0},   // 0.5 -> 0
        {0, 2, 0.75f, 2},   // 1.5 -> 2
        {0, 3, 0.5f, 2},    // 1.5 -> 2
        {0, 5, 0.5f, 2},    // 2.5 -> 2
        {0, 7, 0.5f, 4},    // 3.5 -> 4
        {0, 3, 1.0f, 3},    // the upper bound itself
        {-2, 2, 0.0f, -2},
        {5, 3, 1.0f, 3},    // reversed bounds just scale the other way
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.lower << ", " << c.upper << ") at v=" << c.v);
        Script(c.v);
        EXPECT_EQ(KivRandom::Range(c.lower, c.upper), c.expected);
    }
}

TEST_F(KivRandomTest, FloatRangeAndOverloadChoice) {
    Script(0.5f);
    EXPECT_EQ(KivRandom::Range(2.0f, 5.0f), 3.5f);
    // 2 + 0.5 * 3 is 3.5; the integer overload would have rounded it to 4.
    EXPECT_EQ(KivRandom::Range(2, 5.0f), 3.5f); // a float argument draws a float
    Script(1.0f);
    EXPECT_EQ(KivRandom::Range(2.0f, 5.0f), 5.0f);
}

TEST_F(KivRandomTest, DiffersFromTheEnginesExclusiveIntegerRange) {
    Script(0.99f);
    // The two ranges are not interchangeable: at 0.99 this one rounds up to 1, while the engine's
    // never gives its upper bound, which leaves 0.
    EXPECT_EQ(KivRandom::Range(0, 1), 1);
    EXPECT_EQ(Platform::Random::Range(0, 1), 0);
}

} // namespace
