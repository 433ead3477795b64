/*
 * Checks the random facade by controlling the source beneath it. A scripted source feeds in chosen
 * values, which makes the mapping to ranges exact, while the default source is seeded to check
 * repetition, bounds and point lengths. All draws go through one current source that is shared
 * static state, so a test installs its script or seed before it draws. Resetting the context drops
 * that source for a fresh default one, whose seed can come from the environment.
 */
#include "Platform/Core/Context.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Random/XorShiftRandom.h"
#include "Support/ScopedEnv.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Platform::Random;
using Platform::ScriptedRandom;

class RandomTest : public TestSupport::StaticsFixture {
protected:
    // Installs a new script in place of the current source. The test shares ownership of it, so it
    // can still read the draw count and the seeds after the facade has moved to another source.
    std::shared_ptr<ScriptedRandom> Script(std::initializer_list<float> aValues) {
        auto s = std::make_shared<ScriptedRandom>(aValues);
        Random::SetSource(s);
        return s;
    }
};

TEST_F(RandomTest, IntegerRangeExcludesItsTop) {
    struct Row {
        int min;
        int max;
        float v;
        int expected;
    };
    // The results follow min + floor(v * (max - min)), held below max: 0.33 * 3 = 0.99 gives 0,
    // 0.34 * 3 = 1.02 gives 1, and v = 1 would give 3 but is held at 2.
    const std::vector<Row> rows = {
        {0, 3, 0.0f, 0},   {0, 3, 0.33f, 0},  {0, 3, 0.34f, 1},  {0, 3, 0.999f, 2}, {0, 3, 1.0f, 2},
        {1000, 9999, 1.0f, 9998}, {-5, 5, 0.5f, 0}, {-5, 5, 0.0f, -5},
        // An empty range gives its lower end.
        {0, 0, 0.7f, 0},   {1, 1, 1.0f, 1},   {1, 0, 0.5f, 1},   {3, -2, 1.0f, 3},
    };
    for (const auto& r : rows) {
        Script({r.v});
        EXPECT_EQ(Random::Range(r.min, r.max), r.expected) << r.min << ".." << r.max << " v=" << r.v;
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    struct Row {
        float min;
        float max;
        float v;
        float expected;
    };
    // The ends must be hit exactly, without rounding error. A reversed range runs downwards: from
    // 5 to 1, v = 1 gives 1.
    const std::vector<Row> rows = {
        {0.1f, 0.3f, 1.0f, 0.3f}, {0.1f, 0.3f, 0.0f, 0.1f}, {-2.0f, 2.0f, 0.5f, 0.0f},
        {0.0f, 10.0f, 0.25f, 2.5f}, {5.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const auto& r : rows) {
        Script({r.v});
        EXPECT_EQ(Random::Range(r.min, r.max), r.expected) << r.min << ".." << r.max << " v=" << r.v;
    }
    // A float anywhere picks the float form, as C#'s overloads do: Range(0, 2.5f) with v = 1 is 2.5.
    Script({1.0f});
    EXPECT_EQ(Random::Range(0, 2.5f), 2.5f);
    Script({1.0f});
    EXPECT_EQ(Random::Range(0, 4), 3);
}

TEST_F(RandomTest, ScriptedValuesComeInOrderThenTheFallback) {
    auto s = Script({0.25f, 1.0f});
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::value(), 1.0f);
    EXPECT_EQ(Random::Value(), 0.0f);
    s->SetFallback(0.5f);
    EXPECT_EQ(Random::Value(), 0.5f);
    // Draws that fall back are counted too: two scripted values and two fallbacks make four.
    // InitState does not restart a script, which only records the seed.
    EXPECT_EQ(s->Draws(), 4u);
    Random::InitState(42);
    EXPECT_EQ(s->Seeds(), std::vector<std::int32_t>{42});
}

TEST_F(RandomTest, SeedsRepeatTheirSequenceAndValuesStayInRange) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Value());
    Random::InitState(1234);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Value(), first[i]);
    Random::InitState(1235);
    EXPECT_NE(Random::Value(), first[0]);

    // The seed 1235 set above fixes this sequence, so the check that all of 0 to 3 turn up in 2000
    // rounds gives the same result on every run.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int n = Random::Range(0, 4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RandomTest, ResetInstallsAFreshDefaultSource) {
    auto s = Script({0.5f});
    Platform::Context::Current().Reset();
    Random::Value();
    // The draw went to the new default source, so the replaced script was not touched.
    EXPECT_EQ(s->Draws(), 0u);
}

TEST_F(RandomTest, ASeedIsAWholeDecimalNumberInTheThirtyTwoBitRange) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> seed;
    };
    // The accepted form is stricter than that of strtol, which would take " 5", "+5" and the
    // leading 12 of "12x". Both ends of the 32-bit range are valid, and one past the top gives no
    // seed instead of wrapping. Null stands for no text at all, as getenv returns for an unset
    // variable.
    const Row rows[] = {
        {"0", 0},
        {"123", 123},
        {"-7", -7},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12x", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+5", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    // The message swaps null for a word, because streaming a null char pointer is undefined.
    for (const Row& row : rows) EXPECT_EQ(Random::ParseSeed(row.text), row.seed) << (row.text ? row.text : "null");
}

TEST_F(RandomTest, TheSeedFromTheEnvironmentStartsEveryFreshDefaultSource) {
    const TestSupport::ScopedEnv seed("STUBWERK_SEED", "42");
    EXPECT_EQ(Random::DefaultSeed(), 42);
    Platform::XorShiftRandom expected(42);
    for (int round = 0; round < 2; ++round) {
        // The variable has to be set before this call, since the new source takes its seed from
        // it. Without the reset, the second round would compare draws six to ten with the first
        // five.
        ResetContext(); // a fresh default source each round, the same sequence
        expected.InitState(42);
        for (int i = 0; i < 5; ++i) ASSERT_EQ(Random::Value(), expected.Value()) << "round " << round << ", draw " << i;
    }
}

TEST_F(RandomTest, SpherePointsHaveTheRightLength) {
    Random::InitState(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(Platform::VectorMath::Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
        EXPECT_LE(Platform::VectorMath::Magnitude(Random::insideUnitSphere()), 1.0f + 1e-5f);
        EXPECT_LE(Platform::VectorMath::Magnitude(Random::insideUnitCircle()), 1.0f + 1e-5f);
    }
    // A scripted source of zeros ends too (no rejection loop).
    Script({});
    // With nothing queued, each draw is the fallback of 0, so a method that retries until a point
    // fits would never end. The result must still have length 1 and not collapse to the zero
    // vector.
    EXPECT_NEAR(Platform::VectorMath::Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
}

} // namespace
