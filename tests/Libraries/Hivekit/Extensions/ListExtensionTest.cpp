/*
 * Checks the list helpers for picking, popping, swapping and shuffling, mostly at their edges:
 * empty lists, indices out of range and the ends of the random range. Random results are made
 * exact by Script, which installs a source with fixed values as the static Platform::Random
 * source. The values are used up in order, so the sequence of random calls in a test matters.
 */
#include "Libraries/Hivekit/Extensions/ListExtension.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace LE = Hivekit::Extensions::ListExtension;

class ListExtensionTest : public TestSupport::StaticsFixture {
protected:
    // Returns the source as well, so that a test can count how many values were drawn.
    std::shared_ptr<Platform::ScriptedRandom> Script(std::initializer_list<float> aValues) {
        auto source = std::make_shared<Platform::ScriptedRandom>(aValues);
        Platform::Random::SetSource(source);
        return source;
    }
};

TEST_F(ListExtensionTest, EveryFormReturnsTheDefaultOnAnEmptyList) {
    std::vector<std::shared_ptr<int>> empty;
    EXPECT_EQ(LE::GetRandom(empty), nullptr);
    EXPECT_EQ(LE::PopFirst(empty), nullptr);
    EXPECT_EQ(LE::PopLast(empty), nullptr);
    EXPECT_EQ(LE::PopRandom(empty), nullptr);
    EXPECT_EQ(LE::Pop(empty, 0), nullptr);
    EXPECT_EQ(LE::First(empty), nullptr);
    EXPECT_EQ(LE::Last(empty), nullptr);
    EXPECT_TRUE(empty.empty());
    std::array<int, 0> none{};
    EXPECT_EQ(LE::GetRandom(none), 0);
    std::vector<int> numbers;
    LE::Shuffle(numbers);
    // Both indices are outside the empty list, so the swap must do nothing.
    LE::Swap(numbers, 0, 1);
    EXPECT_TRUE(numbers.empty());
}

TEST_F(ListExtensionTest, PopsAndPeeks) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    EXPECT_EQ(LE::First(list), "a");
    EXPECT_EQ(LE::Last(list), "d");
    EXPECT_EQ(LE::Pop(list, 4), "");  // out of range: unchanged
    EXPECT_EQ(LE::Pop(list, -1), "");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(LE::Pop(list, 1), "b");
    EXPECT_EQ(LE::PopFirst(list), "a");
    EXPECT_EQ(LE::PopLast(list), "d");
    EXPECT_EQ(list, std::vector<std::string>{"c"});
    auto copy = LE::Clone(list);
    copy.push_back("x");
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ListExtensionTest, RandomPicksUseTheInclusiveHalvesToEvenRange) {
    // One value for each pick below, in order. The single-element list uses up 0.0 although it has
    // no choice to make; without that draw PopRandom would get 0.0 and return 1, not 3.
    Script({1.0f, 0.5f, 0.0f, 1.0f});
    const std::vector<int> four{10, 20, 30, 40};
    EXPECT_EQ(LE::GetRandom(four), 40);   // v = 1 reaches the last element
    const int two[] = {1, 2};
    EXPECT_EQ(LE::GetRandom(two), 1);     // Range(0, 1) at v = 0.5 rounds to even 0
    const std::array<int, 1> one{7};
    EXPECT_EQ(LE::GetRandom(one), 7);
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(LE::PopRandom(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST_F(ListExtensionTest, SwapGuardsItsIndices) {
    std::vector<int> list{1, 2, 3};
    // The cases share one list, so each expectation builds on the row before: the first swap gives
    // 3, 2, 1, the next three leave it so, and the last gives 3, 1, 2.
    const struct {
        int a, b;
        std::vector<int> expected;
    } cases[] = {
        {0, 2, {3, 2, 1}}, {1, 1, {3, 2, 1}}, {-1, 0, {3, 2, 1}}, {0, 3, {3, 2, 1}}, {2, 1, {3, 1, 2}},
    };
    for (const auto& c : cases) {
        LE::Swap(list, c.a, c.b);
        EXPECT_EQ(list, c.expected) << c.a << "," << c.b;
    }
}

TEST_F(ListExtensionTest, ShuffleSwapsDownwardWithTheInclusiveRange) {
    // i = 3: Range(0, 3) at 0 -> 0; i = 2: Range(0, 2) at 1 -> 2 (stays); i = 1: Range(0, 1) at 0.5 -> 0.
    auto source = Script({0.0f, 1.0f, 0.5f});
    std::vector<char> list{'a', 'b', 'c', 'd'};
    LE::Shuffle(list);
    // Step by step: a b c d becomes d b c a, stays so, then becomes b d c a.
    EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));
    // Four elements take three draws, as the walk stops at index 1.
    EXPECT_EQ(source->Draws(), 3u);
}

} // namespace
