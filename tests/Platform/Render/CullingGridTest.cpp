#include "Platform/Render/CullingGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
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

// The slab as a gather's test: a side the box lies wholly within is not tested again below it,
// the way a view's planes are left out. Each sphere it tests is counted.
struct NarrowingSlab {
    struct State {
        bool lo = true; // the side still to test
        bool hi = true;
    };
    Slab slab;
    mutable std::size_t tested = 0;

    State Root() const { return {}; }
    CullingGrid::Reach Enter(const CullingGrid::Box& aBox, const State& aOuter, State& aInner) const {
        if (aBox.max.x < slab.lo || aBox.min.x > slab.hi) return CullingGrid::Reach::None;
        aInner.lo = aOuter.lo && aBox.min.x < slab.lo;
        aInner.hi = aOuter.hi && aBox.max.x > slab.hi;
        return aInner.lo || aInner.hi ? CullingGrid::Reach::Some : CullingGrid::Reach::All;
    }
    auto Narrow(const State& aState) const {
        return [this, aState](const glm::vec4& aSphere) {
            ++tested;
            return (!aState.lo || aSphere.x + aSphere.w >= slab.lo) && (!aState.hi || aSphere.x - aSphere.w <= slab.hi);
        };
    }
};

// A gather gives exactly the slots that meet the region (and every unbounded one), each once,
// after the field's spheres moved, grew, lost and gained their bounds; and it tests far fewer
// spheres than the field holds.
TEST_F(CullingGridTest, AGatherGivesExactlyWhatMeetsTheRegionAfterAnyMoves) {
    Fill(2000);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> along(-20.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.0f, 1.0f);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const float lo = along(random);
        NarrowingSlab test{Slab{lo, lo + 8.0f}};
        std::vector<std::uint32_t> gathered;
        grid.Gather(test, gathered);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t slot = 0; slot < grid.slotCount(); ++slot) {
            if (!grid.bounded(slot) || test.slab.Meets(grid.sphere(slot))) expected.push_back(slot);
        }
        std::sort(gathered.begin(), gathered.end());
        EXPECT_EQ(gathered, expected);
        EXPECT_LT(test.tested, grid.slotCount() / 2);
        for (int m = 0; m < 60; ++m) {
            const auto slot = static_cast<std::uint32_t>(random() % grid.slotCount());
            const float r = size(random);
            // Now and then a sphere larger than the whole field, or none.
            grid.Move(slot, {along(random), 0.0f, along(random), r > 0.97f ? 400.0f : r}, r > 0.03f);
        }
    }
}

// A level like the largest shipped one: a crowded middle (a thousand small spheres within 35 of
// the centre) and long sparse tails (five hundred over 1,760 across).
void FillCrowdedMiddle(CullingGrid& aGrid) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> middle(-35.0f, 35.0f);
    std::uniform_real_distribution<float> tails(-880.0f, 880.0f);
    std::uniform_real_distribution<float> radius(0.2f, 2.0f);
    aGrid.Reset(1500);
    for (std::uint32_t i = 0; i < 1500; ++i) {
        std::uniform_real_distribution<float>& along = i < 1000 ? middle : tails;
        aGrid.Store(i, {along(random), 0.0f, along(random), radius(random)}, true);
    }
    aGrid.Layout();
}

std::size_t BoundedIn(const CullingGrid& aGrid, const std::vector<std::uint32_t>& aSlots) {
    std::size_t n = 0;
    for (std::uint32_t slot : aSlots) n += aGrid.bounded(slot) ? 1 : 0;
    return n;
}

TEST_F(CullingGridTest, ACrowdedMiddleIsCutFinerThanItsSparseTails) {
    FillCrowdedMiddle(grid);
    // Cells as fine as the middle needs (a cell of an even grid of as many cells as spheres
    // would be 45 wide), and far fewer nodes than such fine cells over the whole level.
    EXPECT_LE(grid.cellSize(), 8.0f);
    EXPECT_LT(grid.nodeCount(), std::size_t(grid.cellsPerSide()) * std::size_t(grid.cellsPerSide()) / 16);
    // A view over part of the middle (some 430 spheres) gets a good share of it whole, not
    // sphere by sphere; cells as wide as an even grid's would hand over none whole.
    const Answer a = Ask(grid, Slab{-20.0f, 10.0f});
    EXPECT_GT(a.all.size(), 150u);
    EXPECT_LT(BoundedIn(grid, a.some), 600u);
    const Slab slabs[] = {{-20.0f, 10.0f}, {-1.0f, 1.0f}, {-40.0f, -30.0f}, {30.0f, 400.0f}, {-880.0f, -700.0f}, {900.0f, 950.0f}};
    for (const Slab& slab : slabs) ExpectSound(grid, slab, "laid out");
}

TEST_F(CullingGridTest, SpheresMovingIntoAndOutOfACrowdedCellAreFoundWhereTheyAreNow) {
    FillCrowdedMiddle(grid);
    const std::size_t nodes = grid.nodeCount();
    const Slab slabs[] = {{-0.5f, 0.5f}, {-10.0f, 12.0f}, {-880.0f, -600.0f}, {600.0f, 880.0f}};
    const auto expectSound = [&](const char* aWhen) {
        for (const Slab& slab : slabs) ExpectSound(grid, slab, aWhen);
    };
    // Every tail sphere piles onto the centre, well past what a cell was split for, then goes
    // back out to the far ends (and beyond the laid-out area), then in again a little apart.
    struct Step {
        const char* what;
        glm::vec4 (*to)(std::uint32_t aSlot);
    };
    const Step steps[] = {
        {"piled onto the centre", [](std::uint32_t) { return glm::vec4(0.1f, 0.0f, 0.1f, 0.3f); }},
        {"out to the far ends",
         [](std::uint32_t aSlot) { return glm::vec4(aSlot % 2 ? 870.0f : -1000.0f, 0.0f, float(aSlot % 7) * 100.0f, 1.0f); }},
        {"in again a little apart",
         [](std::uint32_t aSlot) { return glm::vec4(float(aSlot % 10) * 0.05f, 0.0f, float(aSlot % 13) * 0.05f, 0.1f); }},
        {"grown wide in the crowd", [](std::uint32_t) { return glm::vec4(0.2f, 0.0f, 0.2f, 30.0f); }},
    };
    for (const Step& step : steps) {
        for (std::uint32_t slot = 1000; slot < 1500; ++slot) {
            EXPECT_TRUE(grid.Move(slot, step.to(slot), true)) << step.what;
        }
        expectSound(step.what);
        if (HasFailure()) return;
    }
    // The crowd's own spheres leave it for the tails and come back.
    for (std::uint32_t slot = 0; slot < 1000; slot += 3) grid.Move(slot, {-700.0f, 0.0f, 700.0f, 0.5f}, true);
    expectSound("the crowd left for a tail");
    for (std::uint32_t slot = 0; slot < 1000; slot += 3) grid.Move(slot, {0.0f, 0.0f, 0.0f, 0.5f}, true);
    expectSound("the crowd came back");
    EXPECT_EQ(grid.nodeCount(), nodes) << "moves keep the tree laid out";
}

// A region like a view's: the slab of x in [lo, hi] below the height top, as a gather's test
// that narrows on the way down and tests a run of spheres at once (as the scene renderer's does),
// counting each sphere it tests.
struct LowSlab {
    struct State {
        bool lo = true; // the sides still to test
        bool hi = true;
        bool top = true;
    };
    float lo;
    float hi;
    float top;
    mutable std::size_t tested = 0;

    bool Meets(const glm::vec4& aSphere) const {
        return aSphere.x + aSphere.w >= lo && aSphere.x - aSphere.w <= hi && aSphere.y - aSphere.w <= top;
    }
    State Root() const { return {}; }
    CullingGrid::Reach Enter(const CullingGrid::Box& aBox, const State& aOuter, State& aInner) const {
        if (aBox.max.x < lo || aBox.min.x > hi || aBox.min.y > top) return CullingGrid::Reach::None;
        aInner.lo = aOuter.lo && aBox.min.x < lo;
        aInner.hi = aOuter.hi && aBox.max.x > hi;
        aInner.top = aOuter.top && aBox.max.y > top;
        return aInner.lo || aInner.hi || aInner.top ? CullingGrid::Reach::Some : CullingGrid::Reach::All;
    }
    struct Narrowed {
        const LowSlab& slab;
        State state;
        bool operator()(const glm::vec4& aSphere) const {
            ++slab.tested;
            return (!state.lo || aSphere.x + aSphere.w >= slab.lo) && (!state.hi || aSphere.x - aSphere.w <= slab.hi) &&
                   (!state.top || aSphere.y - aSphere.w <= slab.top);
        }
        std::uint32_t Pass(const CullingGrid::Lanes& aRun, std::uint32_t aCount) const {
            std::uint32_t pass = 0;
            for (std::uint32_t i = 0; i < aCount; ++i)
                pass |= (*this)(glm::vec4(aRun.x[i], aRun.y[i], aRun.z[i], aRun.r[i])) ? 1u << i : 0u;
            return pass;
        }
    };
    Narrowed Narrow(const State& aState) const { return {*this, aState}; }
};

void ExpectGathersExactly(CullingGrid& aGrid, LowSlab& aTest, const char* aWhen) {
    SCOPED_TRACE(aWhen);
    std::vector<std::uint32_t> gathered;
    aGrid.Gather(aTest, gathered);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t slot = 0; slot < aGrid.slotCount(); ++slot) {
        if (!aGrid.bounded(slot) || aTest.Meets(aGrid.sphere(slot))) expected.push_back(slot);
    }
    std::sort(gathered.begin(), gathered.end());
    EXPECT_EQ(gathered, expected);
}

// A stage far above the level (as a boss's arena is) is kept apart from the cells below it:
// their boxes stay as low as what they hold, so a region that cuts only the stage's height takes
// the cells whole instead of testing every sphere under the stage.
TEST_F(CullingGridTest, AStageFarAboveTheLevelDoesNotStretchTheCellsBelowIt) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> along(-50.0f, 50.0f);
    constexpr std::uint32_t kField = 2000;
    constexpr std::uint32_t kStage = 12;
    grid.Reset(kField + kStage);
    for (std::uint32_t i = 0; i < kField; ++i) grid.Store(i, {along(random), 0.5f, along(random), 0.5f}, true);
    for (std::uint32_t i = 0; i < kStage; ++i)
        grid.Store(kField + i, {static_cast<float>(i) - 6.0f, 10000.0f, 0.0f, 3.0f}, true);
    grid.Layout();
    // Everything up to 20 high between x = -30 and 30: the field's cells inside it are whole.
    LowSlab low{-30.0f, 30.0f, 20.0f};
    ExpectGathersExactly(grid, low, "laid out");
    EXPECT_LT(low.tested, std::size_t{kField} / 3);
    // The stage seen from its own height, and the field seen with it.
    LowSlab high{-4.0f, 4.0f, 20000.0f};
    ExpectGathersExactly(grid, high, "with the stage");
    // The creature's parts go up to the stage and come back down.
    for (std::uint32_t i = 0; i < 20; ++i) EXPECT_TRUE(grid.Move(i, {static_cast<float>(i) * 0.5f, 10001.0f, 1.0f, 0.4f}, true));
    ExpectGathersExactly(grid, low, "parts up on the stage");
    ExpectGathersExactly(grid, high, "parts up on the stage, seen there");
    for (std::uint32_t i = 0; i < 20; ++i) EXPECT_TRUE(grid.Move(i, {static_cast<float>(i) * 0.5f, 0.5f, 1.0f, 0.4f}, true));
    low.tested = 0;
    ExpectGathersExactly(grid, low, "parts back down");
    EXPECT_LT(low.tested, std::size_t{kField} / 3);
}

// After any mix of moves (into and out of cells, up to the stage and far beside the level,
// growing wider than the level, losing and regaining bounds, endless), a gather that tests runs
// of spheres at once gives exactly what a test of every sphere keeps.
TEST_F(CullingGridTest, AGatherByRunsGivesExactlyWhatEachSphereTestKeepsAfterAnyMoves) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> along(-60.0f, 60.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr std::uint32_t kSlots = 1500;
    grid.Reset(kSlots);
    for (std::uint32_t i = 0; i < kSlots; ++i) grid.Store(i, {along(random), 0.5f, along(random), 0.5f}, i % 50 != 0);
    grid.Layout();
    const auto anywhere = [&]() -> std::pair<glm::vec4, bool> {
        const float kind = unit(random);
        const glm::vec4 field{along(random), unit(random) * 3.0f, along(random), unit(random)};
        if (kind < 0.05f) return {{0.0f, 0.0f, 0.0f, 0.0f}, false};                          // no bounds
        if (kind < 0.08f) return {{field.x, field.y, field.z, 400.0f}, true};                // wider than the level
        if (kind < 0.10f) return {{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity()}, true}; // endless
        if (kind < 0.15f) return {{field.x * 0.1f, 10000.0f, field.z * 0.1f, 2.0f}, true};   // up on a stage
        if (kind < 0.18f) return {{field.x + 5000.0f, 0.5f, field.z, 1.0f}, true};           // far beside the level
        return {field, true};
    };
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (int m = 0; m < 80; ++m) {
            const auto [sphere, bounded] = anywhere();
            grid.Move(static_cast<std::uint32_t>(random() % kSlots), sphere, bounded);
        }
        const float lo = along(random);
        const float top = unit(random) < 0.2f ? 20000.0f : unit(random) * 4.0f;
        LowSlab test{lo, lo + 15.0f, top};
        ExpectGathersExactly(grid, test, "after a round of moves");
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
