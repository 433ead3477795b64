/*
 * Checks coroutine runs that a behaviour starts: when they resume, how they nest, and what ends
 * them. Runner's coroutines append text to steps, often with the frame count, so a test can
 * compare both the order and the frame of each resumption. A test starts a run, advances a number
 * of frames and then reads steps, the handle, the scheduler's active count or the logged errors.
 */
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Run.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // The step is noted before the wait, so the first one appears inside StartRun. Counting(2)
    // started at frame 0 gives step 0 at 0, step 1 at 1 and done at 2.
    Run Counting(int aFrames) {
        for (int i = 0; i < aFrames; ++i) {
            steps.push_back("step " + std::to_string(i) + " @" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
        steps.push_back("done @" + std::to_string(Time::frameCount()));
    }
    Run Waiting(float aSeconds) {
        steps.push_back("wait @" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{aSeconds};
        steps.push_back("woke @" + std::to_string(Time::frameCount()));
    }
    Run Inner() {
        steps.push_back("inner a");
        co_await NextFrame{};
        steps.push_back("inner b");
    }
    Run Outer() {
        steps.push_back("outer a");
        co_await Inner();
        steps.push_back("outer b @" + std::to_string(Time::frameCount()));
    }
    Run Failing() {
        steps.push_back("before");
        co_await NextFrame{};
        throw std::runtime_error("run broke");
    }
    Run UntilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag @" + std::to_string(Time::frameCount()));
    }
    // Stopping does not cut the body short in the middle of a statement. It runs on to its next
    // co_await and is not resumed from there.
    Run StopsItself() {
        steps.push_back("a");
        StopAllRuns();
        co_await NextFrame{};
        steps.push_back("never");
    }
};

class RunTest : public TestSupport::StaticsFixture {
public:
    void SetUp() override {
        StaticsFixture::SetUp();
        MakeRunner();
    }
    // Also called again inside a test to replace both refs with a new pair.
    void MakeRunner() {
        object = GameObject::Create("Runner");
        runner = object->AddComponent<Runner>();
    }
    // A 64th of a second is exact in binary, so summed frame times have no rounding error and a
    // wait ends on a frame that can be counted by hand.
    void Frames(int aCount) { PlayerLoop::RunFrames(aCount, 1.0 / 64.0); }
    Ref<GameObject> object;
    Ref<Runner> runner;
};

TEST_F(RunTest, FirstStepRunsInsideStartRunThenOncePerFrame) {
    auto handle = runner->StartRun(runner->Counting(2));
    EXPECT_THAT(runner->steps, ElementsAre("step 0 @0"));
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("step 0 @0", "step 1 @1"));
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("step 0 @0", "step 1 @1", "done @2"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RunScheduler::ActiveCount(), 0u);
}

TEST_F(RunTest, WaitSecondsResumesAtTheExactFrameAndNeverTheSameFrame) {
    runner->StartRun(runner->Waiting(0.25f));
    // 15 frames make 15/64 = 0.234 s, short of 0.25. The 16th reaches 16/64 = 0.25 exactly, which
    // is enough to resume.
    Frames(15);
    EXPECT_THAT(runner->steps, ElementsAre("wait @0"));
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("wait @0", "woke @16"));

    runner->steps.clear();
    // A wait of zero seconds still suspends, and it resumes on the next frame.
    runner->StartRun(runner->Waiting(0.0f));
    EXPECT_THAT(runner->steps, ElementsAre("wait @16"));
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("wait @16", "woke @17"));
}

TEST_F(RunTest, WaitSecondsUsesScaledTime) {
    // At half speed a frame adds 1/128 s of scaled time, so 0.25 s takes 32 frames, not 16.
    Time::setTimeScale(0.5f);
    runner->StartRun(runner->Waiting(0.25f));
    Frames(31);
    EXPECT_EQ(runner->steps.size(), 1u);
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("wait @0", "woke @32"));
}

TEST_F(RunTest, NestedRunRunsAtOnceAndTheCallerWaitsForIt) {
    runner->StartRun(runner->Outer());
    EXPECT_THAT(runner->steps, ElementsAre("outer a", "inner a"));
    Frames(1);
    // The outer run goes on in the same frame in which the inner one ends, with no extra frame
    // lost between them.
    EXPECT_THAT(runner->steps, ElementsAre("outer a", "inner a", "inner b", "outer b @1"));
}

TEST_F(RunTest, RunsEndWhenTheObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(RunTest&)> end;
    };
    // The last case has an empty function because the handle exists only inside the loop, where
    // the name selects the Stop call.
    const Case cases[] = {
        {"deactivate", [](RunTest& t) { t.object->SetActive(false); }},
        {"destroy object", [](RunTest& t) { Object::DestroyImmediate(t.object); }},
        {"destroy component", [](RunTest& t) { Object::DestroyImmediate(t.runner); }},
        {"stop handle", [](RunTest&) {}},
    };
    for (const auto& c : cases) {
        // Earlier cases leave the object inactive or destroyed, so each one needs a new runner.
        MakeRunner();
        auto handle = runner->StartRun(runner->Counting(100));
        Frames(1);
        if (std::string(c.name) == "stop handle")
            handle.Stop();
        else
            c.end(*this);
        Frames(3);
        // One step came from StartRun and one from the single frame before the end. The three
        // later frames must add none.
        EXPECT_EQ(runner->steps.size(), 2u) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        EXPECT_EQ(RunScheduler::ActiveCount(), 0u) << c.name;
        if (std::string(c.name) == "deactivate") {
            object->SetActive(true); // does not come back
            Frames(1);
            EXPECT_EQ(runner->steps.size(), 2u);
        }
    }
}

TEST_F(RunTest, DisablingTheComponentKeepsItsRunGoing) {
    runner->StartRun(runner->Counting(100));
    // Unlike deactivating the object, disabling the component leaves its runs alone: one step at
    // the start and one for each of the two frames.
    runner->setEnabled(false);
    Frames(2);
    EXPECT_EQ(runner->steps.size(), 3u);
}

TEST_F(RunTest, AnExceptionEndsTheRunAndIsLogged) {
    auto handle = runner->StartRun(runner->Failing());
    // The first frame resumes the run and makes it throw. The second shows that it is not resumed
    // again, as only one error is logged.
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    const auto errors = Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("run broke"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Runner (Runner)"));
}

TEST_F(RunTest, WaitUntilChecksOncePerFrame) {
    runner->StartRun(runner->UntilFlag());
    Frames(2);
    EXPECT_TRUE(runner->steps.empty());
    // Set after frame 2, so the check in frame 3 is the first to see it.
    runner->flag = true;
    Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("flag @3"));
}

TEST_F(RunTest, StartOnInactiveObjectIsRefused) {
    object->SetActive(false);
    // The coroutine object is created, but its body never begins, so steps stays empty. The caller
    // gets a handle that is not running, and one error is logged.
    auto handle = runner->StartRun(runner->Counting(1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(runner->steps.empty());
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

TEST_F(RunTest, ARunCanStopItselfAtItsNextSuspension) {
    auto handle = runner->StartRun(runner->StopsItself());
    // The run reached its co_await inside StartRun, so it has already ended when the handle comes
    // back.
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_THAT(runner->steps, ElementsAre("a"));
}

} // namespace
