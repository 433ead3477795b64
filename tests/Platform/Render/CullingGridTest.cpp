#include "Platform/Render/CullingGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

using namespace Platform;

namespace {

// A query region for the tests: the slab of x in [lo, hi] (any y and z), as a box test.
struct Slab {
    float lo;
    float hi;
    CullingGrid::Reach operator()(const CullingGrid::Box& aBox) const {
        if (aBox.max.x < lo || aBox.min.x > hi) return CullingGrid::Reach::None;
        if (aBox.min.x >= lo && aBox.max.x <= hi) return CullingGrid::Reach::All;
        return CullingGrid::Reach::Some;
    }
    bool Meets(const glm::vec4& aSphere) const { return aSphere.x + aSphere.w >= lo && aSphere.x - aSphere.w <= hi; }
    bool Holds(const glm::vec4& aSphere) const { return aSphere.x - aSphere.w >= lo && aSphere.x + aSphere.w <= hi; }
};

struct Answer {
    std::vector<std::uint32_t> some;
    std::vector<std::uint32_t> all;
};

Answer Ask(CullingGrid& aGrid, const Slab& aSlab) {
    Answer a;
    aGrid.Query(aSlab, a.some, a.all);
    return a;
}

// What a query must give: every slot that meets the region (unbounded ones included), each
// once, and in "all" only slots wholly inside it.
void ExpectSound(CullingGrid& aGrid, const Slab& aSlab, const char* aWhen) {
    SCOPED_TRACE(aWhen);
    const Answer a = Ask(aGrid, aSlab);
    std::multiset<std::uint32_t> returned(a.some.begin(), a.some.end());
    returned.insert(a.all.begin(), a.all.end());
    for (std::uint32_t slot : returned) {
        EXPECT_EQ(returned.count(slot), 1u) << "slot " << slot << " twice";
    }
    for (std::uint32_t slot : a.all) {
        EXPECT_TRUE(aGrid.bounded(slot) && aSlab.Holds(aGrid.sphere(slot))) << slot;
    }
    for (std::uint32_t slot = 0; slot < aGrid.slotCount(); ++slot) {
        if (!aGrid.bounded(slot) || aSlab.Meets(aGrid.sphere(slot))) {
            EXPECT_EQ(returned.count(slot), 1u) << "slot " << slot << " missed";
        }
    }
}

class CullingGridTest : public ::testing::Test {
protected:
    // A field of aCount small spheres over 100 x 100, every tenth without bounds.
    void Fill(std::uint32_t aCount) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> along(0.0f, 100.0f);
        grid.Reset(aCount);
        for (std::uint32_t i = 0; i < aCount; ++i) grid.Store(i, {along(random), 0.0f, along(random), 0.5f}, i % 10 != 0);
        grid.Layout();
    }

    CullingGrid grid;
};

TEST_F(CullingGridTest, AFieldIsSplitIntoCellsAndAQueryLeavesOutOnlyWhatIsOutOfReach) {
    Fill(8000);
    EXPECT_GE(grid.cellsPerSide(), 16);
    const Slab slab{40.0f, 55.0f};
    const Answer a = Ask(grid, slab);
    // The slab reaches a sixth of the field: most bounded slots are never looked at, and the
    // cells wholly inside it are handed over whole.
    std::size_t boundedReturned = a.all.size();
    for (std::uint32_t slot : a.some) boundedReturned += grid.bounded(slot) ? 1 : 0;
    EXPECT_LT(boundedReturned, 7200u / 4);
    EXPECT_GT(a.all.size(), 7200u / 20);
    ExpectSound(grid, slab, "laid out");
}

TEST_F(CullingGridTest, MovedGrownShrunkAndUnboundedSlotsAreFoundWhereTheyAreNow) {
    Fill(2000);
    const Slab slab{40.0f, 45.0f};
    struct Case {
        const char* what;
        std::uint32_t slot;
        glm::vec4 sphere;
        bool bounded;
    };
    const Case cases[] = {
        {"moved into the slab", 1, {42.0f, 0.0f, 10.0f, 0.5f}, true},
        {"moved out of the slab", 1, {90.0f, 0.0f, 10.0f, 0.5f}, true},
        {"moved far outside the laid-out area", 2, {-500.0f, 3.0f, 900.0f, 0.5f}, true},
        {"moved back from outside into the slab", 2, {44.0f, 0.0f, 50.0f, 0.5f}, true},
        {"grown larger than a cell, reaching into the slab", 3, {30.0f, 0.0f, 30.0f, 12.0f}, true},
        {"shrunk back into its cell", 3, {30.0f, 0.0f, 30.0f, 0.25f}, true},
        {"raised above the field", 4, {41.0f, 50.0f, 41.0f, 0.5f}, true},
        {"lost its bounds", 5, {0.0f, 0.0f, 0.0f, 0.0f}, false},
        {"gained bounds out of reach", 10, {80.0f, 0.0f, 80.0f, 0.5f}, true},
        {"gained bounds in reach", 20, {43.0f, 0.0f, 80.0f, 0.5f}, true},
        {"an endless sphere", 6, {0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity()}, true},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(grid.Move(c.slot, c.sphere, c.bounded)) << c.what;
        ExpectSound(grid, slab, c.what);
        EXPECT_EQ(grid.sphere(c.slot), c.sphere);
    }
    EXPECT_FALSE(grid.Move(20, {43.0f, 0.0f, 80.0f, 0.5f}, true)) << "an unchanged sphere is no change";
}

TEST_F(CullingGridTest, ManyRandomMovesKeepEveryQuerySound) {
    Fill(500);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> along(-20.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.0f, 1.0f);
    for (int round = 0; round < 50; ++round) {
        for (int m = 0; m < 40; ++m) {
            const auto slot = static_cast<std::uint32_t>(random() % 500);
            const float r = size(random);
            // Now and then a sphere larger than any cell, or none.
            grid.Move(slot, {along(random), along(random) * 0.1f, along(random), r > 0.95f ? 40.0f : r}, r > 0.05f);
        }
        const float lo = along(random);
        ExpectSound(grid, Slab{lo, lo + 10.0f}, "after a round of moves");
        if (HasFailure()) return;
    }
}

TEST_F(CullingGridTest, EmptyAndSingleSlotGridsAnswer) {
    grid.Reset(0);
    grid.Layout();
    ExpectSound(grid, Slab{0.0f, 1.0f}, "empty");
    // Spheres heaped on one point still fit the one cell.
    grid.Reset(2);
    grid.Store(0, {5.0f, 0.0f, 5.0f, 1.0f}, true);
    grid.Store(1, {5.0f, 0.0f, 5.0f, 1.0f}, true);
    grid.Layout();
    EXPECT_EQ(grid.cellsPerSide(), 1);
    ExpectSound(grid, Slab{4.5f, 4.6f}, "met");
    ExpectSound(grid, Slab{10.0f, 11.0f}, "out of reach");
    EXPECT_TRUE(Ask(grid, Slab{10.0f, 11.0f}).some.empty());
}

} // namespace
