// The weighted choice of levels after the ordered list: which entry a scripted draw picks and
// how the weights move afterwards.
#include "Scripts/Core/LevelManager.h"

#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Random/XorShiftRandom.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Zumbrat::LevelManager;
using Table = std::vector<LevelManager::RandomLevelItem>;

namespace {

class LevelSelectionTest : public TestSupport::StaticsFixture {
protected:
    std::shared_ptr<Platform::ScriptedRandom> Script(std::initializer_list<float> aValues) {
        auto source = std::make_shared<Platform::ScriptedRandom>(aValues);
        Platform::Random::SetSource(source);
        return source;
    }
    static Table ThreeLevels() { return {{1, 1.0f}, {3, 1.0f}, {4, 1.0f}}; }
    static void ExpectWeights(const Table& aTable, const std::vector<float>& aExpected) {
        ASSERT_EQ(aTable.size(), aExpected.size());
        for (std::size_t i = 0; i < aExpected.size(); ++i) EXPECT_FLOAT_EQ(aTable[i].probability, aExpected[i]) << i;
    }
};

struct PickCase {
    std::vector<float> draws;     // the uniform values the draws see
    std::vector<int> chosen;      // level indices returned, one per draw
    std::vector<float> weights;   // the table afterwards
};

TEST_F(LevelSelectionTest, ScriptedDrawsPickSpansAndReweight) {
    const std::vector<PickCase> cases = {
        // Fresh table: total 3, r = 3v; spans [0,1], [1,2], [2,3], the first that holds r wins.
        {{0.0f}, {1}, {0.0f, 1.05f, 1.05f}},
        {{0.25f}, {1}, {0.0f, 1.05f, 1.05f}},
        {{0.5f}, {3}, {1.05f, 0.0f, 1.05f}},
        {{1.0f}, {4}, {1.05f, 1.05f, 0.0f}},
        // Second pick over [1.05, 0, 1.05] (total 2.1): r on a shared border goes to the first span.
        {{0.5f, 0.5f}, {3, 1}, {0.0f, 0.05f, 1.1f}},
        {{0.5f, 0.0f}, {3, 1}, {0.0f, 0.05f, 1.1f}},
        {{0.5f, 1.0f}, {3, 4}, {1.1f, 0.05f, 0.0f}},
        // A level that has waited n picks weighs 1 + 0.05 n before its first pick.
        {{1.0f, 1.0f, 1.0f}, {4, 3, 4}, {1.15f, 0.05f, 0.0f}},
        // The one border the rule lets through: a draw of exactly 0 lands in the zero-width span
        // of the level just played when it stands first.
        {{0.0f, 0.0f}, {1, 1}, {0.0f, 1.1f, 1.1f}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        auto source = std::make_shared<Platform::ScriptedRandom>();
        for (float v : cases[c].draws) source->Push(v);
        Platform::Random::SetSource(source);
        Table table = ThreeLevels();
        std::vector<int> chosen;
        for (std::size_t i = 0; i < cases[c].draws.size(); ++i) chosen.push_back(LevelManager::SelectRandomLevel(table));
        EXPECT_EQ(chosen, cases[c].chosen);
        ExpectWeights(table, cases[c].weights);
        EXPECT_EQ(source->Draws(), cases[c].draws.size());
    }
}

TEST_F(LevelSelectionTest, EmptyTableGivesLevelZeroWithoutDrawing) {
    auto source = Script({0.5f});
    Table table;
    EXPECT_EQ(LevelManager::SelectRandomLevel(table), 0);
    EXPECT_EQ(source->Draws(), 0u);
    EXPECT_TRUE(table.empty());
}

TEST_F(LevelSelectionTest, SingleEntryIsAlwaysChosen) {
    auto source = Script({0.0f, 0.3f, 1.0f, 0.7f});
    Table table = {{2, 1.0f}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LevelManager::SelectRandomLevel(table), 2);
    ExpectWeights(table, {0.0f});
}

TEST_F(LevelSelectionTest, NoSpanHoldsTheDrawThenTheLastEntryWins) {
    Script({0.5f});
    Table table = {{0, std::numeric_limits<float>::quiet_NaN()}, {1, 1.0f}, {2, 1.0f}};
    EXPECT_EQ(LevelManager::SelectRandomLevel(table), 2);
    EXPECT_TRUE(std::isnan(table[0].probability));
    EXPECT_FLOAT_EQ(table[1].probability, 1.05f);
    EXPECT_FLOAT_EQ(table[2].probability, 0.0f);
}

TEST_F(LevelSelectionTest, NeverTheSameLevelTwiceInARowWithTwoOrMoreEntries) {
    Platform::XorShiftRandom generator;
    generator.InitState(20261227);
    for (int count = 2; count <= 5; ++count) {
        SCOPED_TRACE(count);
        auto source = std::make_shared<Platform::ScriptedRandom>();
        Platform::Random::SetSource(source);
        Table table;
        for (int i = 0; i < count; ++i) table.push_back({i, 1.0f});
        int previous = -1;
        for (int pick = 0; pick < 2000; ++pick) {
            float v = generator.Value();
            if (v <= 0.0f) v = 1.0f; // the exact-zero draw is the one border the rule lets through
            source->Push(v);
            const int chosen = LevelManager::SelectRandomLevel(table);
            ASSERT_NE(chosen, previous) << "pick " << pick << " v " << v;
            previous = chosen;
        }
    }
}

} // namespace
