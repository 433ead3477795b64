// Runs started and finished in a steady game allocate nothing once warm: their coroutine frames
// and the scheduler's states come back from the run pool. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Run.h"
#include "Platform/Scene/RunPool.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::AllocationCounter;

namespace {

class Stepper : public Behaviour {
public:
    int finished = 0;

    Run Inner(int aFrames) {
        for (int i = 0; i < aFrames; ++i) co_await NextFrame{};
    }
    // A nested run of another frame size, as a leg's erase and build are.
    Run Outer(int aFrames) {
        co_await Inner(aFrames);
        co_await WaitSeconds{0.0f};
        ++finished;
    }
    Run Short() {
        co_await NextFrame{};
        ++finished;
    }
};

class RunAllocationTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        object = GameObject::Create("Runner");
        stepper = object->AddComponent<Stepper>();
    }
    // Starts aPerFrame runs of each kind a frame for aFrames frames, then lets them all end.
    void Churn(int aFrames, int aPerFrame) {
        for (int f = 0; f < aFrames; ++f) {
            for (int i = 0; i < aPerFrame; ++i) {
                stepper->StartRun(stepper->Outer(1 + i % 3));
                stepper->StartRun(stepper->Short());
            }
            PlayerLoop::RunFrames(1, 1.0 / 60.0);
        }
        PlayerLoop::RunFrames(8, 1.0 / 60.0);
    }

    Ref<GameObject> object;
    Ref<Stepper> stepper;
};

TEST_F(RunAllocationTest, StartingAndFinishingRunsOnceWarmAllocatesNothing) {
    Churn(4, 3); // warm: the pool, the scheduler's and the behaviour's lists reach their size
    ASSERT_EQ(RunScheduler::ActiveCount(), 0u);
    const int before = stepper->finished;
    EXPECT_EQ(AllocationCounter::During([&] { Churn(50, 3); }), 0);
    EXPECT_EQ(stepper->finished - before, 50 * 3 * 2) << "every run still runs to its end";
    EXPECT_EQ(RunScheduler::ActiveCount(), 0u);
}

TEST_F(RunAllocationTest, StoppedRunsGiveTheirBlocksBackForTheNext) {
    Churn(2, 3);
    const long allocations = AllocationCounter::During([&] {
        for (int i = 0; i < 40; ++i) {
            RunHandle run = stepper->StartRun(stepper->Outer(5));
            ASSERT_TRUE(run.IsRunning());
            run.Stop();
            PlayerLoop::RunFrames(1, 1.0 / 60.0);
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(RunScheduler::ActiveCount(), 0u);
    EXPECT_GT(Detail::RunPool::FreeCount(), 0u);
}

TEST_F(RunAllocationTest, BlocksLargerThanThePoolKeepsGoToTheSystem) {
    const std::size_t sizes[] = {1, Detail::RunPool::kGrain, Detail::RunPool::kGrain + 1, Detail::RunPool::kLargest,
                                 Detail::RunPool::kLargest + 1};
    for (const std::size_t size : sizes) {
        void* warm = Detail::RunPool::Allocate(size);
        Detail::RunPool::Free(warm, size);
        const long allocations = AllocationCounter::During([&] {
            void* block = Detail::RunPool::Allocate(size);
            Detail::RunPool::Free(block, size);
        });
        EXPECT_EQ(allocations, size > Detail::RunPool::kLargest ? 1 : 0) << size;
    }
}

} // namespace
