// The culling grid keeps room in every cell for spheres that move in after it was laid out, so a
// group of moving pieces (a car and its wheels, the creature's parts) crossing cells it never
// visited before allocates nothing. This program counts every operator new.
#include "Platform/Render/CullingGrid.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Platform;

namespace {

TEST(CullingGridAllocationTest, AGroupCrossingCellsItNeverVisitedAllocatesNothing) {
    // A field of 40 x 40 small spheres, 1 apart: cells of a few spheres each.
    constexpr std::uint32_t kSide = 40;
    constexpr std::uint32_t kField = kSide * kSide;
    constexpr std::uint32_t kGroup = 8;
    CullingGrid grid;
    grid.Reset(kField + kGroup);
    for (std::uint32_t i = 0; i < kField; ++i)
        grid.Store(i, {static_cast<float>(i % kSide), 0.0f, static_cast<float>(i / kSide), 0.3f}, true);
    for (std::uint32_t g = 0; g < kGroup; ++g) grid.Store(kField + g, {0.0f, 1.0f, 0.0f, 0.3f}, true);
    grid.Layout();
    ASSERT_GT(grid.nodeCount(), 16u);
    // The group drives along the diagonal, its pieces side by side, through every cell on it.
    const long allocations = TestSupport::AllocationCounter::During([&] {
        for (int step = 0; step <= 390; ++step) {
            const float along = 0.1f * static_cast<float>(step);
            for (std::uint32_t g = 0; g < kGroup; ++g)
                grid.Move(kField + g, {along + 0.05f * static_cast<float>(g), 1.0f, along, 0.3f}, true);
        }
    });
    EXPECT_EQ(allocations, 0);
}

} // namespace
