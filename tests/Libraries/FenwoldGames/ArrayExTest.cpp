// The service library's array helpers, with their documented quirks: the random pick never
// takes the last element of two or more, the shuffle moves every element, and Contains
// compares identity.
#include "Libraries/FenwoldGames/Utils/ArrayEx.h"
#include "Platform/Random/Random.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zumbrat::ArrayEx;

class ArrayExTest : public TestSupport::StaticsFixture {};

TEST_F(ArrayExTest, RandomPicksNeverTakeTheLastOfSeveralElements) {
    const std::vector<int> two{1, 2};
    // A fair pick between two elements would have a chance of 1 in 2^200 to give 1 each time, so
    // the loop shows that index 1 is out of reach.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ArrayEx::GetRandom(two), 1);
    const std::vector<int> one{7};
    // A single element is the exception and can be picked; an empty array gives the default value,
    // 0 for int.
    EXPECT_EQ(ArrayEx::GetRandom(one), 7);
    EXPECT_EQ(ArrayEx::GetRandom(std::vector<int>{}), 0);
    std::vector<int> pool{1, 2, 3};
    // The first pop chooses between 1 and 2 and the second has only the other one left before the
    // 3, so the last element survives both.
    for (int i = 0; i < 2; ++i) EXPECT_NE(ArrayEx::PopRandom(pool), 3);
    EXPECT_EQ(pool, (std::vector<int>{3}));
}

TEST_F(ArrayExTest, TheShuffleLeavesNoElementInItsPlace) {
    // Fixed seeds make a failure repeatable, and the message names the seed that caused it.
    for (int seed : {1, 2, 3, 42, 1234}) {
        Platform::Random::InitState(seed);
        // Each value equals its index, so a value that matches its position has not moved.
        std::vector<int> values{0, 1, 2, 3, 4};
        ArrayEx::Shuffle(values);
        for (int i = 0; i < 5; ++i) EXPECT_NE(values[static_cast<std::size_t>(i)], i) << "seed " << seed;
    }
    std::vector<int> two{1, 2};
    ArrayEx::Shuffle(two);
    // With two elements the swapped order is the only one in which neither stays put, so no seed
    // is needed. A single element has nowhere to go and stays.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    std::vector<int> single{5};
    ArrayEx::Shuffle(single);
    EXPECT_EQ(single, (std::vector<int>{5}));
}

// (operation, array before, result, array after)
struct PopCase {
    const char* name;
    std::vector<int> before;
    // The lambdas capture nothing and so convert to a plain function pointer, which gives pops
    // with and without an index the same shape.
    int (*pop)(std::vector<int>&);
    int result;
    // This tells a refused pop from a real one: both could return 0, but a refused pop leaves the
    // array as it was.
    std::vector<int> after;
};

TEST_F(ArrayExTest, PopsTakeTheirElementOrGiveTheDefaultAndLeaveTheArray) {
    const PopCase cases[] = {
        {"first", {4, 5, 6}, [](std::vector<int>& a) { return ArrayEx::PopFirst(a); }, 4, {5, 6}},
        {"last", {4, 5, 6}, [](std::vector<int>& a) { return ArrayEx::PopLast(a); }, 6, {4, 5}},
        {"middle", {4, 5, 6}, [](std::vector<int>& a) { return ArrayEx::Pop(a, 1); }, 5, {4, 6}},
        {"outside", {4, 5, 6}, [](std::vector<int>& a) { return ArrayEx::Pop(a, 3); }, 0, {4, 5, 6}},
        {"negative", {4, 5, 6}, [](std::vector<int>& a) { return ArrayEx::Pop(a, -1); }, 0, {4, 5, 6}},
        {"first of none", {}, [](std::vector<int>& a) { return ArrayEx::PopFirst(a); }, 0, {}},
        {"last of none", {}, [](std::vector<int>& a) { return ArrayEx::PopLast(a); }, 0, {}},
        {"random of none", {}, [](std::vector<int>& a) { return ArrayEx::PopRandom(a); }, 0, {}},
    };
    for (const PopCase& c : cases) {
        // The pop changes its argument, so it works on a copy and the case keeps its original
        // array.
        std::vector<int> values = c.before;
        EXPECT_EQ(c.pop(values), c.result) << c.name;
        EXPECT_EQ(values, c.after) << c.name;
    }
}

TEST_F(ArrayExTest, AddRemoveSwapAndContains) {
    std::vector<std::string> names;
    ArrayEx::Add(names, std::string("a"));
    EXPECT_EQ(names, (std::vector<std::string>{"a"}));
    ArrayEx::Add(names, std::string("b"));
    ArrayEx::RemoveAt(names, 5); // outside: nothing
    ArrayEx::RemoveAt(names, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"b"}));
    EXPECT_EQ(ArrayEx::First(names), "b");
    EXPECT_EQ(ArrayEx::Last(std::vector<std::string>{}), "");

    std::vector<int> values{1, 2, 3};
    ArrayEx::Swap(values, 0, 2);
    // One index is outside here and one is negative in the next line; both calls leave the {3, 2,
    // 1} made by the first swap.
    ArrayEx::Swap(values, 0, 3);
    ArrayEx::Swap(values, -1, 1);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ArrayEx::Clone(values), values);

    // Identity: plain values never match, pointers match their very object only.
    EXPECT_FALSE(ArrayEx::Contains(values, 2));
    // Two separate objects hold the same number, so a comparison of the pointed-to values would
    // wrongly find the second one.
    const auto one = std::make_shared<int>(1);
    const auto other = std::make_shared<int>(1);
    const std::vector<int*> pointers{one.get()};
    EXPECT_TRUE(ArrayEx::Contains(pointers, one.get()));
    EXPECT_FALSE(ArrayEx::Contains(pointers, other.get()));
}

} // namespace
