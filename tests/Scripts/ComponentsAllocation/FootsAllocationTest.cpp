// A warm creature's legs re-plant over many steps without allocating: each step's run, its
// nested erase and build, and the scheduler's state come from the run pool, and the foot's
// points are read from the controller's own list. This program counts every operator new.
#include "Scripts/Components/Player/FootsFixture.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace FootsTest;
using TestSupport::AllocationCounter;

namespace {

class FootsAllocationTest : public FootsFixture {
protected:
    // Frames of walking forward with the stick pushed; counts the legs that started a step.
    int Walk(int aFrames) {
        int steps = 0;
        for (int f = 0; f < aFrames; ++f) {
            bool busyBefore[8] = {};
            for (std::size_t i = 0; i < legs.size(); ++i) busyBefore[i] = legs[i].foot->Busy;
            Frames(1);
            for (std::size_t i = 0; i < legs.size(); ++i) steps += !busyBefore[i] && legs[i].foot->Busy ? 1 : 0;
        }
        return steps;
    }
};

TEST_F(FootsAllocationTest, WarmLegsReplantingOverManyStepsAllocateNothing) {
    Platform::Random::SetSource(nullptr);
    Platform::Random::InitState(3);
    CreatureSetup setup;
    setup.navigationParent = {0, 0, 0.8f};
    setup.navigationChildren = {{-0.8f, 0, 0.8f}, {0.8f, 0, 0.8f}, {-0.8f, 0, 0.2f}, {0.8f, 0, 0.2f}};
    MakePlanted(setup);
    ASSERT_LE(legs.size(), 8u);
    stick->magnitude = 1.0f;
    stick->velocity = {0, 0, 2};
    ASSERT_GT(Walk(128), 0) << "warm: the legs step";

    int steps = 0;
    const long allocations = AllocationCounter::During([&] { steps = Walk(640); });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(steps, 40) << "ten seconds of walking re-plant the legs many times";
    for (const auto& leg : legs) EXPECT_LT(glm::distance(leg.end->position(), creature->transform().position()), 2.0f);
}

} // namespace
