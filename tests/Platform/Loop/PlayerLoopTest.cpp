/*
 * Drives PlayerLoop one frame at a time and checks how many fixed steps a frame runs, what Time
 * reports meanwhile and in which order hooks fire. A frame's delta is either passed in directly or
 * measured from a ManualClock, then capped and added to an accumulator that pays for the fixed
 * steps. Time, hooks and the accumulator are shared state, so a test that runs several independent
 * cases has to reset the context between them. The deltas are mostly binary fractions, which lets
 * sums be compared exactly.
 */
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Records Time::deltaTime() as seen from inside each callback, since the value differs between
// fixed steps and the frame update.
class DeltaProbe : public Behaviour {
public:
    void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
};

class PlayerLoopTest : public TestSupport::StaticsFixture {};

// One scenario in seconds: expectedSteps has one entry per entry of frames, in the same order.
struct StepCase {
    float fixedDelta;
    float maxDelta;
    std::vector<double> frames;
    std::vector<int> expectedSteps;
};

TEST_F(PlayerLoopTest, FixedStepsFollowTheAccumulatorAndTheCap) {
    // In the first case 0.125 s is too little for a 0.25 s step, so it is kept and the second
    // frame pays for one: 0, 1, 0, 1. In the third, the time cut off by the cap is dropped for
    // good: 0.25 s gives 16 steps and the next frame just 1.
    const StepCase cases[] = {
        {0.25f, 1.0f / 3.0f, {0.125, 0.125, 0.125, 0.125}, {0, 1, 0, 1}},
        {0.25f, 1.0f, {0.5, 0.75, 0.0625}, {2, 3, 0}},
        {1.0f / 64.0f, 0.25f, {1.0, 1.0 / 64.0}, {16, 1}}, // a stall counts as 0.25 s
        {0.25f, 1.0f / 3.0f, {0.0}, {0}},
    };
    for (const auto& c : cases) {
        // The second case ends with 0.0625 s unspent, which would buy four extra steps of 1/64 s
        // in the third. The time settings come after the reset so that it cannot undo them.
        Platform::Context::Current().Reset();
        Time::setFixedDeltaTime(c.fixedDelta);
        Time::setMaximumDeltaTime(c.maxDelta);
        std::vector<int> steps;
        for (double d : c.frames) {
            PlayerLoop::RunFrame(d);
            steps.push_back(PlayerLoop::fixedStepsLastFrame());
        }
        EXPECT_EQ(steps, c.expectedSteps) << "fixed " << c.fixedDelta;
    }
}

TEST_F(PlayerLoopTest, DeltaTimeIsTheFixedDeltaInsideFixedSteps) {
    Time::setFixedDeltaTime(0.125f);
    auto probe = GameObject::Create("Probe")->AddComponent<DeltaProbe>();
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(probe->fixedDeltas, ElementsAre(0.125f, 0.125f));
    EXPECT_THAT(probe->frameDeltas, ElementsAre(0.25f));
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(Time::time(), 0.25);
}

TEST_F(PlayerLoopTest, HooksRunByPhaseAndOrder) {
    // Step and frame are the same length, so the fixed-step hooks fire exactly once.
    Time::setFixedDeltaTime(0.25f);
    std::vector<std::string> seen;
    PlayerLoop::AddHook(LoopPhase::EndOfFrame, [&] { seen.push_back("end"); });
    PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [&] { seen.push_back("render"); });
    PlayerLoop::AddHook(LoopPhase::AfterFixedStep, [&] { seen.push_back("physics"); });
    PlayerLoop::AddHook(LoopPhase::BeforeFixedStep, [&] { seen.push_back("sync"); }, 5);
    // Added after "sync" but runs before it: within a phase the lower order number goes first.
    PlayerLoop::AddHook(LoopPhase::BeforeFixedStep, [&] { seen.push_back("sync-first"); }, -5);
    PlayerLoop::AddHook(LoopPhase::AfterUpdate, [&] { seen.push_back("tweens"); });
    PlayerLoop::AddHook(LoopPhase::BeforeUpdate, [&] { seen.push_back("input"); });
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(seen, ElementsAre("sync-first", "sync", "physics", "input", "tweens", "render", "end"));
}

TEST_F(PlayerLoopTest, HookChangesDuringAPhaseApplyNextTimeAndErrorsAreLogged) {
    std::vector<std::string> seen;
    PlayerLoop::HookId second = 0;
    PlayerLoop::AddHook(LoopPhase::AfterUpdate, [&] {
        seen.push_back("first");
        // The id doubles as a flag, so the second hook is added once although this one runs every
        // frame.
        if (second == 0) second = PlayerLoop::AddHook(LoopPhase::AfterUpdate, [&] { seen.push_back("second"); });
        throw std::runtime_error("boom");
    });
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(seen, ElementsAre("first"));
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(seen, ElementsAre("first", "first", "second"));
    // After removal the third frame runs just the first hook. That hook throws in each of the
    // three frames, hence three errors, and its exception did not keep the second hook from
    // running.
    PlayerLoop::RemoveHook(second);
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(seen, ElementsAre("first", "first", "second", "first"));
    const auto errors = Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("boom"));
}

TEST_F(PlayerLoopTest, ManualClockGivesExactDeltas) {
    ManualClock clock;
    PlayerLoop::RunFrame(clock); // first frame: no delta yet
    clock.Advance(0.25);
    PlayerLoop::RunFrame(clock);
    EXPECT_EQ(Time::deltaTime(), 0.25f);
    clock.Advance(0.125);
    PlayerLoop::RunFrame(clock);
    EXPECT_EQ(Time::deltaTime(), 0.125f);
    // Real time is the sum of both advances, 0.25 + 0.125.
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.375);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(PlayerLoopTest, RunFramesStepsHeadlessAtAFixedRate) {
    // 1/64 has an exact binary form, so 64 additions reach 1.0 with no rounding error.
    PlayerLoop::RunFrames(64, 1.0 / 64.0);
    EXPECT_EQ(Time::frameCount(), 64);
    EXPECT_EQ(Time::time(), 1.0);
}

} // namespace
