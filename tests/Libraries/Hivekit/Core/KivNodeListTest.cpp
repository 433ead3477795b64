/*
 * These tests cover the node list and the node pool on their own, without an engine or entities.
 * The list keeps a count that is separate from what it holds, raises events on changes, and
 * postpones changes while it is locked. The pool hands freed nodes back, last in first out. Plain
 * KivNode<> objects are enough because only their identity matters.
 */
#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Core/KivNodePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Hivekit::Core;
using Node = KivNode<>;
using List = KivNodeList<Node>;

TEST(KivNodeListTest, FirstAndLastFollowTheCount) {
    List list;
    EXPECT_EQ(list.FirstOrNull(), nullptr);
    EXPECT_EQ(list.LastOrNull(), nullptr);
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FirstOrNull(), a.get());
    EXPECT_EQ(list.LastOrNull(), b.get());
    EXPECT_EQ(&list[1], b.get());
}

TEST(KivNodeListTest, RemovingANodeNotInTheListStillLowersTheCount) {
    List list;
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    list.Add(a);
    list.Add(b);
    // The count falls from 2 to 1 although nothing is taken out, so count and contents differ from
    // here on.
    list.Remove(std::make_shared<Node>());
    EXPECT_EQ(list.Count(), 1);
    // Both nodes are still held; Last reads at Count - 1.
    EXPECT_EQ(&list[0], a.get());
    EXPECT_EQ(&list[1], b.get());
    EXPECT_EQ(list.LastOrNull(), a.get());

    List empty;
    empty.Remove(a);
    // The count has no lower bound, so an unmatched removal on an empty list gives 0 - 1 = -1.
    // FirstOrNull must treat that like an empty list.
    EXPECT_EQ(empty.Count(), -1);
    EXPECT_EQ(empty.FirstOrNull(), nullptr);
}

TEST(KivNodeListTest, IndexPastWhatTheListHoldsThrowsInsteadOfReadingPastTheEnd) {
    List list;
    list.Add(std::make_shared<Node>());
    // Indexing is checked against the nodes held and not against Count, as the previous test shows
    // by reading index 1 with a count of 1.
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

TEST(KivNodeListTest, ChangesMadeWhileLockedApplyInOrderAtTheLastUnlock) {
    List list;
    std::vector<char> events;
    list.EventNodeAdded.Add([&](Node&) { events.push_back('+'); });
    list.EventNodeRemoved.Add([&](Node&) { events.push_back('-'); });
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    list.Add(a);
    list.Lock();
    // Locks nest: two Lock calls need two Unlock calls before the pending changes are applied.
    list.Lock();
    list.Remove(a);
    list.Add(b);
    EXPECT_TRUE(list.IsLocked());
    // Both changes are still pending, so this 1 is node a. After the last unlock the count is 1
    // again but stands for node b, which is why the node itself is compared there.
    EXPECT_EQ(list.Count(), 1);
    list.Unlock();
    EXPECT_TRUE(list.IsLocked());
    EXPECT_EQ(list.Count(), 1);
    list.Unlock();
    EXPECT_FALSE(list.IsLocked());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(&list[0], b.get());
    // The first '+' comes from the add before the lock. The removal and the second add follow in
    // the order they were requested, each with its own event.
    EXPECT_EQ(events, (std::vector<char>{'+', '-', '+'}));
}

TEST(KivNodePoolTest, HandsOutTheNodeFreedLastAndMakesOneWhenEmpty) {
    KivNodePool<Node> pool;
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    pool.Add(a);
    pool.Add(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    auto made = pool.Get();
    EXPECT_TRUE(made);
    // Node a is still held here, so a different pointer means the empty pool really made a new
    // node.
    EXPECT_NE(made, a);
}

} // namespace
