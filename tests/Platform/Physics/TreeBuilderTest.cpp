#include "Platform/Physics/Internal/TreeBuilder.h"
#include "Platform/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::Physics;

namespace {

// A level-like tree: a ground two kilometres wide, four walls, a few tall buildings and
// three hundred props of seeded sizes, inserted the way the broadphase inserts them.
class LevelTree {
public:
    LevelTree() {
        Add({-1000, -1, -1000}, {1000, 0, 1000}); // the ground: the first leaf, as in a level
        Add({-1000, 0, -1000}, {1000, 90, -970});
        Add({-1000, 0, 970}, {1000, 90, 1000});
        Add({-1000, 0, -1000}, {-970, 90, 1000});
        Add({970, 0, -1000}, {1000, 90, 1000});
        std::uint32_t seed = 3;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 12; ++i) {
            const btVector3 at(next() * 600 - 300, 0, next() * 600 - 300);
            const btVector3 half(10 + next() * 30, 20 + next() * 60, 10 + next() * 30);
            Add(at - btVector3(half.x(), 0, half.z()), at + btVector3(half.x(), 2 * half.y(), half.z()));
        }
        for (int i = 0; i < 300; ++i) {
            const btVector3 at(next() * 80 - 40, next() * 3, next() * 80 - 40);
            const btVector3 half(0.2f + next(), 0.2f + next(), 0.2f + next());
            Add(at - half, at + half);
        }
    }
    void Add(const btVector3& aMin, const btVector3& aMax) {
        leaves.push_back(tree.insert(btDbvtVolume::FromMM(aMin, aMax), reinterpret_cast<void*>(leaves.size() + 1)));
    }

    btDbvt tree;
    std::vector<btDbvtNode*> leaves;
};

struct Collect : btDbvt::ICollide {
    void Process(const btDbvtNode* aLeaf) override { met.push_back(reinterpret_cast<std::uintptr_t>(aLeaf->data)); }
    std::vector<std::uintptr_t> met;
};

struct Walk {
    std::string name;
    btVector3 from;
    btVector3 to;     // a ray from..to, or a box from..to
    bool box = false;
};

std::vector<Walk> Walks() {
    return {
        {"ground ray among the props", {1.5f, 3, 2.5f}, {1.5f, -22, 2.5f}},
        {"ground ray in the open", {500, 1, -400}, {500, -24, -400}},
        {"camera line through the props", {-10, 8, -10}, {12, 0.5f, 9}},
        {"ray along the ground", {-900, 0.2f, 3}, {900, 0.2f, 3}},
        {"ray into a wall", {0, 10, 0}, {0, 10, 1200}},
        {"ray above everything", {0, 500, 0}, {50, 500, 50}},
        {"capsule's box among the props", {-1, 0, -1}, {1, 2.5f, 1}, true},
        {"car's box in the open", {300, 0, 300}, {305, 2, 310}, true},
        {"box around the whole level", {-2000, -10, -2000}, {2000, 200, 2000}, true},
        {"box under the ground", {0, -50, 0}, {10, -40, 10}, true},
    };
}

std::vector<std::uintptr_t> Met(const btDbvt& aTree, const Walk& aWalk) {
    Collect collect;
    if (aWalk.box) aTree.collideTV(aTree.m_root, btDbvtVolume::FromMM(aWalk.from, aWalk.to), collect);
    else btDbvt::rayTest(aTree.m_root, aWalk.from, aWalk.to, collect);
    std::sort(collect.met.begin(), collect.met.end());
    return collect.met;
}

// Every inner node bounds its two children exactly and is their parent; returns the leaves
// under aNode and the deepest leaf's depth.
void CheckNode(const btDbvtNode* aNode, int aDepth, std::vector<const btDbvtNode*>& aLeaves, int& aDeepest) {
    aDeepest = std::max(aDeepest, aDepth);
    if (aNode->isleaf()) {
        aLeaves.push_back(aNode);
        return;
    }
    for (const btDbvtNode* child : aNode->childs) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parent, aNode);
        CheckNode(child, aDepth + 1, aLeaves, aDeepest);
    }
    btDbvtVolume merged;
    Merge(aNode->childs[0]->volume, aNode->childs[1]->volume, merged);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(merged.Mins()[axis], aNode->volume.Mins()[axis]);
        EXPECT_EQ(merged.Maxs()[axis], aNode->volume.Maxs()[axis]);
    }
}

int DepthOf(const btDbvtNode* aNode) {
    int depth = 0;
    for (; aNode->parent != nullptr; aNode = aNode->parent) ++depth;
    return depth;
}

TEST(TreeBuilderTest, EveryWalkMeetsTheSameLeavesAfterTheRebuild) {
    LevelTree level;
    std::vector<std::vector<std::uintptr_t>> before;
    for (const Walk& walk : Walks()) before.push_back(Met(level.tree, walk));

    TreeBuilder builder;
    builder.Rebuild(level.tree);

    const std::vector<Walk> walks = Walks();
    for (std::size_t i = 0; i < walks.size(); ++i) {
        SCOPED_TRACE(walks[i].name);
        EXPECT_EQ(Met(level.tree, walks[i]), before[i]);
    }
    EXPECT_FALSE(before[0].empty());
    EXPECT_TRUE(before[5].empty());
    EXPECT_EQ(before[8].size(), level.leaves.size());
}

TEST(TreeBuilderTest, KeepsTheLeavesAndPutsTheGroundNearTheRoot) {
    LevelTree level;
    const int bulletDepth = DepthOf(level.leaves[0]);
    TreeBuilder builder;
    builder.Rebuild(level.tree);

    ASSERT_EQ(level.tree.m_root->parent, nullptr);
    std::vector<const btDbvtNode*> reached;
    int deepest = 0;
    CheckNode(level.tree.m_root, 0, reached, deepest);
    // The same leaf nodes (the broadphase's proxies point at them), each once.
    std::vector<const btDbvtNode*> expected(level.leaves.begin(), level.leaves.end());
    std::sort(expected.begin(), expected.end());
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(level.tree.m_leaves, static_cast<int>(level.leaves.size()));

    // The ground and the walls span the level: a walk meets them wherever it goes, so they
    // hang just under the root instead of deep among the props.
    for (std::size_t span = 0; span < 5; ++span)
        EXPECT_LE(DepthOf(level.leaves[span]), 5) << "Bullet's insertion put the ground at depth " << bulletDepth;
    EXPECT_LE(deepest, 24);
}

TEST(TreeBuilderTest, SmallTreesAndRepeatedRebuildsStayWhole) {
    btDbvt tree;
    TreeBuilder builder;
    builder.Rebuild(tree); // empty
    EXPECT_EQ(tree.m_root, nullptr);
    btDbvtNode* only = tree.insert(btDbvtVolume::FromMM({0, 0, 0}, {1, 1, 1}), nullptr);
    builder.Rebuild(tree);
    EXPECT_EQ(tree.m_root, only);
    // Leaves that all share one centre: no cut separates them by position.
    for (int i = 0; i < 40; ++i) tree.insert(btDbvtVolume::FromMM({-1, -1, -1}, {1, 1, 1}), nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        builder.Rebuild(tree);
        std::vector<const btDbvtNode*> reached;
        int deepest = 0;
        CheckNode(tree.m_root, 0, reached, deepest);
        EXPECT_EQ(reached.size(), 41u);
        EXPECT_LE(deepest, 48);
    }
    tree.clear();
}

// --- The world's queries against a small level, before its resting tree is rebuilt and after ---

struct QueryResult {
    std::optional<RayHit> hit;
    glm::vec3 end{0.0f};
    CollisionFlags flags = CollisionFlags::None;
};

// A ray is clipped to the world's bounds before it walks the tree, and the bounds of
// Bullet's tree of movers are grown by a margin: the clipped length differs, and with it the
// last bits of the hit. What is hit, and the moves, are exactly the same.
bool Same(const QueryResult& aA, const QueryResult& aB) {
    if (aA.hit.has_value() != aB.hit.has_value() || aA.end != aB.end || aA.flags != aB.flags) return false;
    if (!aA.hit) return true;
    constexpr float kBits = 1e-5f;
    return aA.hit->collider == aB.hit->collider && std::abs(aA.hit->distance - aB.hit->distance) < kBits &&
           glm::length(aA.hit->point - aB.hit->point) < kBits && glm::length(aA.hit->normal - aB.hit->normal) < kBits;
}

TEST(TreeBuilderTest, RaysLinesAndMovesGiveTheSameResultsOnceTheLevelRests) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({2000, 1, 2000});
    ground.pose.position = {0, -0.5f, 0};
    world.CreateCollider(ground);
    std::vector<ColliderId> crates;
    for (int i = 0; i < 64; ++i) { // sizes and heights differ, so no two tops tie
        ColliderDesc crate;
        const float size = 0.5f + 0.01f * static_cast<float>(i);
        crate.shape = ShapeDesc::Box(glm::vec3(size));
        crate.pose.position = {static_cast<float>(i % 8) * 3.0f - 12.0f, size * 0.5f, static_cast<float>(i / 8) * 3.0f - 12.0f};
        crates.push_back(world.CreateCollider(crate));
    }
    ControllerDesc walker;
    walker.pose.position = {-13.5f, 0.1f, -13.5f};
    const ColliderId controller = world.CreateController(walker);

    const glm::vec3 start{-13.4f, 0.1f, -12.2f};
    const auto run = [&] {
        world.setPose(controller, Pose{start, {1, 0, 0, 0}});
        std::vector<QueryResult> results;
        for (int i = 0; i < 64; i += 7) { // down onto crates, onto the ground between them
            const glm::vec3 top = world.pose(crates[static_cast<std::size_t>(i)]).position + glm::vec3(0.1f, 5, 0.2f);
            results.push_back({world.Raycast(top, {0, -1, 0}, 25.0f), {}, {}});
            results.push_back({world.Raycast(top + glm::vec3(1.5f, 0, 0), {0, -1, 0}, 25.0f), {}, {}});
        }
        results.push_back({world.Linecast({-14, 1, -14}, {14, 0.3f, 13}), {}, {}});
        results.push_back({world.Linecast({-14, 6, 0}, {-14, 6, 10}), {}, {}}); // misses
        results.push_back({world.Raycast({0, 3, 0}, {1, -0.2f, 0.3f}, 1000.0f), {}, {}});
        const glm::vec3 moves[] = {{0.3f, -0.2f, 0.0f}, {0.0f, -0.2f, 0.5f}, {2.0f, -0.2f, 2.0f}, {-0.4f, 0.3f, 0.0f}};
        for (const glm::vec3& motion : moves) {
            world.setPose(controller, Pose{start, {1, 0, 0, 0}});
            for (int step = 0; step < 20; ++step) {
                QueryResult moved;
                moved.flags = world.Move(controller, motion);
                moved.end = world.pose(controller).position;
                results.push_back(moved);
            }
        }
        return results;
    };

    const std::vector<QueryResult> fresh = run(); // every object still in Bullet's tree of movers
    for (int step = 0; step < 5; ++step) world.Step(0.02f); // at rest: the resting tree, rebuilt
    const std::vector<QueryResult> resting = run();
    ASSERT_EQ(fresh.size(), resting.size());
    int hits = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_TRUE(Same(fresh[i], resting[i])) << "query " << i;
        hits += fresh[i].hit.has_value() ? 1 : 0;
    }
    EXPECT_GE(hits, 20);
}

} // namespace
