/*
 * Checks when delayed calls fire, in which order, and what happens when an action changes the
 * scenario in the middle of a step. Frame sets the time delta and runs the engine, which steps the
 * scenario: it goes from the newest call to the oldest, counts each delay down and runs the action
 * when the delay reaches zero. A call added during a step waits for the next one, and a call
 * killed during a step stays listed until the step ends. The table covers timing and order, and
 * the tests after it cover first use, exceptions and Clear.
 */
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Time.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Hivekit::Core;
using Trace = std::vector<std::string>;

// Both steps are powers of two, which floats hold exactly, so counting down ends on exactly zero:
// 3/64 less 1/64 three times is 0. With a step such as 1/60, rounding could leave a tiny rest and
// move a call to the next frame.
constexpr float kTick = 1.0f / 64.0f;
constexpr float kQuarter = 0.25f;

// One frame of the game loop as far as delayed calls are concerned.
void Frame(float aDelta) {
    // The delta has to be set first, because the calls count down by it during Execute.
    Platform::Time::Internal::BeginFrame(aDelta);
    KivEngine::Execute();
}

// frames and fired must have the same length, since the test collects one trace per frame and
// compares the whole lists. A frame in which nothing fires needs an empty entry.
struct DelayedCase {
    const char* name;
    // Runs once, before the first frame. Its actions keep a reference to the trace they are given.
    std::function<void(Trace&)> setup;
    std::vector<float> frames; // frame deltas, in order
    std::vector<Trace> fired;  // what fired in each frame
};

class DelayedCallTableTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(DelayedCallTableTest, FiresInTheRightFrameAndOrder) {
    Trace trace;
    GetParam().setup(trace);
    std::vector<Trace> fired;
    for (float delta : GetParam().frames) {
        Frame(delta);
        fired.push_back(trace);
        // Cleared and not replaced, because the recorded actions refer to this very object.
        trace.clear();
    }
    EXPECT_EQ(fired, GetParam().fired);
    // No action throws here: an error line would mean a call ran an action it no longer has.
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

// The name is copied into the action but the trace is held by reference, so the trace must outlive
// the delayed call.
auto Record(Trace& aTrace, std::string aName) {
    return [&aTrace, aName] { aTrace.push_back(aName); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayedCallTableTest,
    ::testing::Values(
        DelayedCase{"FiresInTheFirstStepThatReachesZero",
                    [](Trace& t) { KivDelayed::Call(3 * kTick, Record(t, "x")); },
                    {kTick, kTick, kTick, kTick},
                    {{}, {}, {"x"}, {}}},
        DelayedCase{"ZeroDelayWaitsForTheNextStep",
                    [](Trace& t) {
                        // Even with no delay, Call runs nothing itself, and the check below would
                        // catch an action that ran at once.
                        KivDelayed::Call(0.0f, Record(t, "zero"));
                        EXPECT_TRUE(t.empty());
                    },
                    {kTick},
                    {{"zero"}}},
        DelayedCase{"DueTogetherFireNewestFirst",
                    [](Trace& t) {
                        // a and b both reach zero in the first frame, and b was added later, so it
                        // goes first. c starts at 0.5, has 0.25 left after that frame and fires in
                        // the second.
                        KivDelayed::Call(kQuarter, Record(t, "a"));
                        KivDelayed::Call(kQuarter, Record(t, "b"));
                        KivDelayed::Call(2 * kQuarter, Record(t, "c"));
                    },
                    {kQuarter, kQuarter},
                    {{"b", "a"}, {"c"}}},
        DelayedCase{"CallMadeInsideAnActionIsNotCountedInThatStep",
                    [](Trace& t) {
                        KivDelayed::Call(kQuarter, [&t] {
                            t.push_back("outer");
                            // Already due when it is added, yet it joins the count in the next
                            // step, so an action that keeps adding calls cannot hold one step open
                            // forever.
                            KivDelayed::Call(0.0f, Record(t, "inner"));
                        });
                    },
                    {kQuarter, kQuarter},
                    {{"outer"}, {"inner"}}},
        DelayedCase{"CallKilledInsideAnActionStillFiresIfNotYetVisited",
                    [](Trace& t) {
                        auto victim = KivDelayed::Call(kQuarter, Record(t, "victim"));
                        // Added after the victim, so it is visited first. The kill comes while the
                        // victim is due in the same step and still listed, so the victim fires
                        // once more and is then gone.
                        KivDelayed::Call(kQuarter, [&t, victim] {
                            t.push_back("killer");
                            victim->Kill();
                        });
                    },
                    {kQuarter, kQuarter},
                    {{"killer", "victim"}, {}}},
        DelayedCase{"CallKilledInsideAnActionLeavesWhenTheStepEnds",
                    [](Trace& t) {
                        // Due in the second frame. When it is killed in the first, 0.25 is still
                        // left, so it is dropped at the end of that step before it can fire.
                        auto victim = KivDelayed::Call(2 * kQuarter, Record(t, "victim"));
                        KivDelayed::Call(kQuarter, [&t, victim] {
                            t.push_back("killer");
                            victim->Kill();
                        });
                    },
                    {kQuarter, kQuarter},
                    {{"killer"}, {}}},
        DelayedCase{"KillTwiceOrAfterFiringChangesNothing",
                    [](Trace& t) {
                        auto early = KivDelayed::Call(kTick, Record(t, "early"));
                        auto killed = KivDelayed::Call(kTick, Record(t, "killed"));
                        // Killed outside a step, so it leaves at once. The second kill finds
                        // nothing to remove.
                        killed->Kill();
                        killed->Kill();
                        KivDelayed::Call(2 * kTick, [&t, early] {
                            // The captured pointer keeps the fired call alive, so killing it late
                            // is harmless and the action goes on to record its own entry.
                            early->Kill(); // fired a frame ago
                            t.push_back("late");
                        });
                    },
                    {kTick, kTick, kTick},
                    {{"early"}, {"late"}, {}}},
        // Listed twice by hand: the second visit finds the action already cleared and runs nothing.
        DelayedCase{"CallListedTwiceFiresOnce",
                    [](Trace& t) {
                        auto call = std::make_shared<DelayedCall<>>();
                        call->SetProcess(Record(t, "twice"));
                        // Both entries share this one delay, and a single tick is enough for the
                        // first visit to fire.
                        call->delay = kTick;
                        KivDelayed::Scenario().Add(call);
                        KivDelayed::Scenario().Add(call);
                    },
                    {kTick, kTick},
                    {{"twice"}, {}}},
        DelayedCase{"UnscaledCallRunsWhileTimeIsStopped",
                    [](Trace& t) {
                        Platform::Time::setTimeScale(0.0f);
                        // With the time scale at 0 the scaled delta is 0, so the scaled call makes
                        // no progress. SetUpdate(true) makes this one count real time, and 0.25 is
                        // used up in the first frame.
                        KivDelayed::Call(kQuarter, Record(t, "unscaled"))->SetUpdate(true);
                        KivDelayed::Call(kQuarter, Record(t, "scaled"));
                    },
                    {kQuarter, kQuarter},
                    {{"unscaled"}, {}}},
        DelayedCase{"GenericFormsPassTheirArgumentsInOrder",
                    [](Trace& t) {
                        // The four calls are due in the same frame, so their results come out
                        // newest first, with this one last.
                        KivDelayed::Call<std::string>(kTick, [&t](std::string a) { t.push_back(a); }, "one");
                        KivDelayed::Call<int, std::string>(
                            kTick, [&t](int a, std::string b) { t.push_back(std::to_string(a) + b); }, 2, "b");
                        // Each argument gets its own decimal place, so 3, 4 and 5 give 345 and a
                        // swapped pair would give another number.
                        KivDelayed::Call<int, int, int>(
                            kTick, [&t](int a, int b, int c) { t.push_back(std::to_string(a * 100 + b * 10 + c)); }, 3,
                            4, 5);
                        KivDelayed::Call<char, char, char, char>(
                            kTick, [&t](char a, char b, char c, char d) { t.push_back({a, b, c, d}); }, 'w', 'x', 'y',
                            'z');
                    },
                    {kTick, kTick},
                    {{"wxyz", "345", "2b", "one"}, {}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

class DelayedCallTest : public TestSupport::StaticsFixture {};

TEST_F(DelayedCallTest, ScenarioIsListedInTheRootAtMinusOneOnFirstUse) {
    // Null before the first call, since the scenario is created on first use.
    EXPECT_EQ(KivEngine::Get<KivDelayedCallScenario>(), nullptr);
    KivDelayed::Call(kTick, [] {});
    auto scenario = KivEngine::Get<KivDelayedCallScenario>();
    ASSERT_NE(scenario, nullptr);
    // Compares addresses, which shows that the engine lists the same object that KivDelayed works
    // with.
    EXPECT_EQ(scenario.get(), &KivDelayed::Scenario());
    EXPECT_EQ(scenario->Name(), "Delayed Call Scenario");
    // Later calls reuse it.
    KivDelayed::Call(kTick, [] {});
    EXPECT_EQ(KivEngine::Get<KivDelayedCallScenario>(), scenario);
}

TEST_F(DelayedCallTest, ThrowingActionIsLoggedAndLeavesTheScenarioUnlocked) {
    Trace trace;
    KivDelayed::Call(kTick, Record(trace, "older"));
    // The newest call, so it throws before "older" has been visited. The new call it makes first
    // must survive the exception.
    KivDelayed::Call(kTick, [&trace] {
        KivDelayed::Call(kTick, Record(trace, "queued before the throw"));
        throw std::runtime_error("boom");
    });
    Frame(kTick);
    EXPECT_EQ(trace, Trace{"older"}); // the rest of the step goes on
    EXPECT_EQ(Messages(Platform::LogType::Error), std::vector<std::string>{"Delayed call failed: boom"});
    trace.clear();

    // Not locked: a call killed from outside leaves at once, a new one fires next step.
    auto killed = KivDelayed::Call(kTick, Record(trace, "killed"));
    killed->Kill();
    KivDelayed::Call(kTick, Record(trace, "after"));
    Frame(kTick);
    // Newest first again. The call queued during the first step was not counted there, so its one
    // tick runs out in this frame, together with "after".
    EXPECT_EQ(trace, (Trace{"after", "queued before the throw"}));
    trace.clear();
    Frame(kTick);
    EXPECT_TRUE(trace.empty()); // the thrower fired once and is gone
}

TEST_F(DelayedCallTest, ClearInsideAnActionEndsTheStepSafely) {
    Trace trace;
    KivDelayed::Call(kTick, Record(trace, "dropped"));
    // Runs first as the newer call and empties the list while the step is still walking it. The
    // step must then stop without touching "dropped", which was due as well.
    KivDelayed::Call(kTick, [&trace] {
        trace.push_back("clearer");
        KivDelayed::Scenario().Clear();
    });
    Frame(kTick);
    // A second frame would bring out an entry that had survived the clearing.
    Frame(kTick);
    EXPECT_EQ(trace, Trace{"clearer"});
}

} // namespace
