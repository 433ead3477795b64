// The task sequencer, step by step: which task runs in each step, when the finish is reported,
// urgent and cycled queues, delays, kill and break, the callback slots and the shared scenario.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Tasks/KivTaskManager.h"
#include "Libraries/Hivekit/Tasks/KivTaskManagerScenario.h"
#include "Platform/Core/Time.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hivekit::Tasks;
using Trace = std::vector<std::string>;
using Manager = std::shared_ptr<KivTaskManager>;

// An eighth is exact in binary, so four steps add up to exactly 0.5 and the step in which a delay
// ends does not hang on rounding.
constexpr float kStep = 0.125f;

// One frame of the game loop as far as Auto managers are concerned.
void Frame(float aDelta = kStep) {
    // The frame's time is set before the engine runs, so that delays stepped in this frame count
    // aDelta.
    Platform::Time::Internal::BeginFrame(aDelta);
    Hivekit::Core::KivEngine::Execute();
}

// A task that notes its name at each run and finishes at its aRuns-th run.
std::function<bool()> Runs(Trace& aTrace, std::string aName, int aRuns = 1) {
    // Shared on purpose: copying a std::function copies its captures, and a plain int would then
    // be counted separately in each copy.
    auto count = std::make_shared<int>(0);
    return [&aTrace, aName, aRuns, count] {
        aTrace.push_back(aName);
        // The count is not reset. With aRuns = 2 the results are false, true, and then true again
        // on later runs of a cycled task.
        return ++*count >= aRuns;
    };
}

// For InstantTask, which takes a function without a result and counts it as finished after one
// run.
std::function<void()> Once(Trace& aTrace, std::string aName) {
    return [&aTrace, aName] { aTrace.push_back(aName); };
}

// Notes the finish: the event, then the one-shot callback.
void WatchFinish(KivTaskManager& aManager, Trace& aTrace) {
    // The event handler stays subscribed for later finishes, while the OnComplete callback is used
    // up by the first one.
    aManager.EventFinished.Add([&aTrace](KivTaskManager&) { aTrace.push_back("finished"); });
    aManager.OnComplete([&aTrace] { aTrace.push_back("complete"); });
}

struct TraceCase {
    const char* name;
    // Returns the manager so that the test can hold on to it while the frames run.
    std::function<Manager(Trace&)> setup;
    // An empty entry stands for a frame in which nothing was noted, such as a delay step or a
    // frame after the finish.
    std::vector<Trace> steps; // what ran in each frame
};

class TaskTraceTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(TaskTraceTest, RunsTheRightTaskInEachStep) {
    // Declared before the manager, so it is destroyed after it. The tasks write to it by
    // reference.
    Trace trace;
    const Manager manager = GetParam().setup(trace);
    std::vector<Trace> steps;
    // The expected list also sets how many frames are run, so a trailing empty entry checks that
    // nothing more happens.
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        Frame();
        steps.push_back(trace);
        // Emptied after each frame, so that every entry in steps holds only what that frame did.
        trace.clear();
    }
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskTraceTest,
    ::testing::Values(
        TraceCase{"TheNextTaskStartsTheStepAfterTheLastFinishesAndTheFinishComesOneStepLater",
                  [](Trace& t) {
                      // A finishes in step 2, yet B first runs in step 3, as one step runs one
                      // task. The finish is reported in step 4, the first step that finds nothing
                      // left to run.
                      auto m = KivTaskManager::Do();
                      m->Task(Runs(t, "A", 2)).Task(Runs(t, "B", 1));
                      WatchFinish(*m, t);
                      return m;
                  },
                  {{"A"}, {"A"}, {"B"}, {"finished", "complete"}, {}}},
        TraceCase{"InstantTasksTakeOneStepEach",
                  [](Trace& t) {
                      auto m = KivTaskManager::Do();
                      m->InstantTask(Once(t, "X")).InstantTask(Once(t, "Y")).InstantTask(Once(t, "Z"));
                      WatchFinish(*m, t);
                      return m;
                  },
                  {{"X"}, {"Y"}, {"Z"}, {"finished", "complete"}}},
        TraceCase{"AnUrgentTaskRunsBeforeTheWaitingOnesAndTwoRunInReverseOrder",
                  [](Trace& t) {
                      // A is already current and runs to its end. Each urgent task goes to the
                      // front of the queue, so U2 is placed ahead of U1, and B comes last.
                      auto m = KivTaskManager::Do();
                      m->Task(Runs(t, "A", 2)).Task(Runs(t, "B"));
                      m->UrgentTask(Runs(t, "U1")).UrgentTask(Runs(t, "U2"));
                      return m;
                  },
                  {{"A"}, {"A"}, {"U2"}, {"U1"}, {"B"}, {}}},
        TraceCase{"AnUrgentTaskOnAnIdleManagerBecomesCurrentAtOnce",
                  [](Trace& t) {
                      auto m = KivTaskManager::Do();
                      m->UrgentTask(Runs(t, "A")).Task(Runs(t, "B"));
                      return m;
                  },
                  {{"A"}, {"B"}, {}}},
        TraceCase{"ACycledManagerAlternatesAndNeverFinishes",
                  [](Trace& t) {
                      // A finished task goes back to the end of the queue, which therefore never
                      // runs dry, and neither "finished" nor "complete" is noted.
                      auto m = KivTaskManager::Do(true);
                      m->Task(Runs(t, "A")).Task(Runs(t, "B"));
                      WatchFinish(*m, t);
                      return m;
                  },
                  {{"A"}, {"B"}, {"A"}, {"B"}, {"A"}}},
        TraceCase{"ATaskThatIgnoresCyclingRunsOnceThenTheOthersRepeat",
                  [](Trace& t) {
                      // The second argument keeps A from being queued again once it has finished,
                      // so only B is left to repeat.
                      auto m = KivTaskManager::Do(true);
                      m->Task(Runs(t, "A"), true).Task(Runs(t, "B"));
                      return m;
                  },
                  {{"A"}, {"B"}, {"B"}, {"B"}}},
        TraceCase{"ASingleCycledTaskRunsInEveryStep",
                  [](Trace& t) {
                      // A is queued again and taken straight back, with no empty step in between.
                      auto m = KivTaskManager::Do(true);
                      m->Task(Runs(t, "A"));
                      return m;
                  },
                  {{"A"}, {"A"}, {"A"}}},
        TraceCase{"TypedTasksGetTheirStoredArgumentsInOrder",
                  [](Trace& t) {
                      auto m = KivTaskManager::Do();
                      // The tuple is unpacked into the parameters in order: 7 and "x" give "7x",
                      // and the five numbers below add up to 15.
                      m->Task([&t](int aA, std::string aB) {
                           t.push_back(std::to_string(aA) + aB);
                           return true;
                       },
                       std::tuple<int, std::string>(7, "x"));
                      m->InstantTask([&t](int aA, int aB, int aC, int aD, int aE) { t.push_back(std::to_string(aA + aB + aC + aD + aE)); },
                                     std::tuple<int, int, int, int, int>(1, 2, 3, 4, 5));
                      return m;
                  },
                  {{"7x"}, {"15"}, {}}},
        TraceCase{"ADelayOfHalfASecondAtAnEighthFinishesInItsFourthStep",
                  [](Trace& t) {
                      // Four steps of 0.125 reach 0.5, so the delay ends in step 4. The next task
                      // has to wait for step 5.
                      auto m = KivTaskManager::Do();
                      m->Delay(0.5f).InstantTask(Once(t, "after"));
                      return m;
                  },
                  {{}, {}, {}, {}, {"after"}}},
        TraceCase{"AZeroDelayFinishesInItsFirstStep",
                  [](Trace& t) {
                      // Even a zero delay uses up a step of its own, so "after" runs in step 2.
                      auto m = KivTaskManager::Do();
                      m->Delay(0.0f).InstantTask(Once(t, "after"));
                      return m;
                  },
                  {{}, {"after"}}}),
    [](const ::testing::TestParamInfo<TraceCase>& aInfo) { return std::string(aInfo.param.name); });

class KivTaskManagerTest : public TestSupport::StaticsFixture {
protected:
    // Dereferences the lookup without a check, so call it only once the scenario exists. Where
    // that is not certain, the tests compare the result of Get with null first.
    static KivTaskManagerScenario& Shared() { return *Hivekit::Core::KivEngine::Get<KivTaskManagerScenario>(); }
    // Tasks refer to it by reference. As a fixture member it outlives the managers held as locals
    // in the test bodies.
    Trace trace;
};

TEST_F(KivTaskManagerTest, WhilePausedNothingRunsAndNoDelayTimeIsCountedButBreakStillMovesOn) {
    auto m = KivTaskManager::Do();
    m->Delay(0.25f).Task(Runs(trace, "A")).Task(Runs(trace, "B"));
    m->SetIsPaused(true);
    Frame();
    Frame();
    // Two unpaused steps would have counted the whole 0.25 s and ended the delay.
    EXPECT_FLOAT_EQ(m->CountedDelay(), 0.0f);
    m->Task(Runs(trace, "C"));
    EXPECT_TRUE(m->IsPaused()) << "adding does not unpause a started manager";
    // Ends the current task even while paused and makes the next one current without running it.
    m->Break();
    // TaskCount leaves out the current task: with A current, only B and C are counted.
    EXPECT_EQ(m->TaskCount(), 2) << "the delay was ended; A is current";
    m->SetIsPaused(false);
    Frame();
    EXPECT_EQ(trace, Trace{"A"});
}

TEST_F(KivTaskManagerTest, PausingAnIdleManagerLastsOnlyUntilTheAddThatStartsIt) {
    auto m = KivTaskManager::Do();
    m->SetIsPaused(true);
    m->Task(Runs(trace, "A"));
    EXPECT_FALSE(m->IsPaused());
    Frame();
    EXPECT_EQ(trace, Trace{"A"});
}

TEST_F(KivTaskManagerTest, BreakDuringADelayCarriesTheCountedTimeIntoTheNextDelay) {
    auto m = KivTaskManager::Do();
    m->Delay(1.0f).Delay(0.5f).InstantTask(Once(trace, "after"));
    Frame();
    Frame();
    // Two steps of 0.125. Break does not set this back to zero, so the next delay starts from 0.25
    // and needs only two more steps to reach 0.5.
    EXPECT_FLOAT_EQ(m->CountedDelay(), 0.25f);
    m->Break();
    // 0.25 s already counted: the half-second delay ends in its second step.
    Frame();
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_EQ(trace, Trace{"after"});
}

TEST_F(KivTaskManagerTest, KillOnACycledManagerKeepsTheCurrentTaskAndQueuesItBehindTheNextAdd) {
    auto m = KivTaskManager::Do(true);
    m->Task(Runs(trace, "A")).Task(Runs(trace, "B"));
    Frame(); // A ran and finished: B is current, A queued
    // Drops the queued A but keeps B as the current task, although the manager is no longer
    // started.
    m->Kill();
    EXPECT_FALSE(m->IsStarted());
    EXPECT_EQ(m->TaskCount(), 0);
    Frame();
    EXPECT_EQ(trace, Trace{"A"}) << "a killed manager is not stepped";
    trace.clear();
    // Adding starts the manager again: N becomes current and the kept B goes behind it. Both are
    // then cycled, which gives N, B, N.
    m->Task(Runs(trace, "N"));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"N", "B", "N"}));
}

TEST_F(KivTaskManagerTest, KillOnAManagerWithoutCyclingReleasesTheOldCurrentTaskAtTheNextStart) {
    auto m = KivTaskManager::Do();
    const auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // The lambda holds a second reference to the int, so the use count shows whether the task
    // still exists.
    m->Task([held] { return false; });
    m->Task(Runs(trace, "Q"));
    m->Kill();
    EXPECT_FALSE(watch.expired()) << "the current task is kept";
    m->Task(Runs(trace, "N"));
    // Without cycling the kept task is not queued again. N takes its place and the old function is
    // destroyed, which brings the count down to 1.
    EXPECT_TRUE(watch.use_count() == 1) << "released: only the test holds it now";
    Frame();
    EXPECT_EQ(trace, Trace{"N"});
}

TEST_F(KivTaskManagerTest, ATaskAddedAfterTheLastFinishedButBeforeTheFinishIsReportedWaitsForTheNextAdd) {
    auto m = KivTaskManager::Do();
    WatchFinish(*m, trace);
    m->Task(Runs(trace, "A"));
    Frame();
    // The manager still counts as started, so this only joins the queue and does not become
    // current.
    m->Task(Runs(trace, "late"));
    // This step reports the finish of A and leaves "late" waiting in a stopped manager.
    Frame();
    EXPECT_EQ(trace, (Trace{"A", "finished", "complete"}));
    EXPECT_FALSE(m->IsStarted());
    EXPECT_EQ(m->TaskCount(), 1);
    trace.clear();
    // This add starts the manager again, and the queue is served from the front, so "late" runs
    // before "next".
    m->Task(Runs(trace, "next"));
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"late", "next"}));
}

TEST_F(KivTaskManagerTest, ACallbackSetInsideTheEventRunsInTheSameFinishAndOneSetInsideTheCallbackIsLost) {
    auto m = KivTaskManager::Do();
    m->EventFinished.Add([this](KivTaskManager& aManager) {
        // The event comes before the callback within a finish, so a callback set here is still
        // picked up by the same finish.
        aManager.OnComplete([this, &aManager] {
            trace.push_back("set in event");
            // The slot is cleared after the callback has run, which wipes out what is set here.
            // The second round shows it: "set in callback" does not turn up there either.
            aManager.OnComplete([this] { trace.push_back("set in callback"); });
        });
    });
    m->InstantTask(Once(trace, "X"));
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"X", "set in event"}));
    m->InstantTask(Once(trace, "Y"));
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"X", "set in event", "Y", "set in event"}));
}

TEST_F(KivTaskManagerTest, TheSharedScenarioListsAStartedManagerOnceAndSkipsOneThatLeftDuringTheStep) {
    auto first = KivTaskManager::Do(true);
    auto second = KivTaskManager::Do(true);
    first->Task(Runs(trace, "first"));
    // Stepped from the last joined to the first: the second kills the first during the step.
    second->Task([&] {
        trace.push_back("second");
        // The first manager has not had its turn yet in this step, so after the kill it must be
        // skipped and "first" is not noted.
        first->Kill();
        return true;
    });
    ASSERT_NE(Hivekit::Core::KivEngine::Get<KivTaskManagerScenario>(), nullptr);
    EXPECT_EQ(Shared().Count(), 2);
    Frame();
    EXPECT_EQ(trace, Trace{"second"});
    EXPECT_EQ(Shared().Count(), 1);
    // Stop and restart: listed once.
    second->Kill();
    // Kill took the manager off the list and this add puts it back, so the count must be 1 and not
    // 2.
    second->Task(Runs(trace, "again"));
    EXPECT_EQ(Shared().Count(), 1);
    EXPECT_TRUE(Shared().Contains(*second));
}

TEST_F(KivTaskManagerTest, AManagerJoiningDuringAStepIsFirstSteppedInTheNextFrame) {
    auto late = KivTaskManager::Do();
    auto host = KivTaskManager::Do();
    // Starts the other manager in the middle of a step. It joins the list at once but is left out
    // of the step in progress.
    host->InstantTask([&] { late->InstantTask(Once(trace, "late")); });
    Frame();
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_EQ(trace, Trace{"late"});
}

TEST_F(KivTaskManagerTest, AManualManagerNeverJoinsTheSharedScenarioAndRunsOnlyWhenItsOwnerSteps) {
    auto m = KivTaskManager::Do();
    // Set before the first task is added, since adding starts the manager and an Auto manager
    // would join the shared scenario right then.
    m->SetUpdateMode(UpdateMode::Manual);
    m->Task(Runs(trace, "A"));
    Frame();
    EXPECT_TRUE(trace.empty());
    const auto shared = Hivekit::Core::KivEngine::Get<KivTaskManagerScenario>();
    // No Auto manager has been started here, so the scenario may not exist at all, and that counts
    // as a pass.
    EXPECT_TRUE(!shared || !shared->Contains(*m));
    m->Execute();
    EXPECT_EQ(trace, Trace{"A"});
    m->Execute(); // the finish
    EXPECT_FALSE(m->IsStarted());
    // Switched to Auto while started: the shared scenario steps it from then on.
    m->Task(Runs(trace, "B"));
    // The change itself makes a started manager join, with no need for another add.
    m->SetUpdateMode(UpdateMode::Auto);
    EXPECT_TRUE(Shared().Contains(*m));
    Frame();
    EXPECT_EQ(trace, (Trace{"A", "B"}));
}

TEST_F(KivTaskManagerTest, ATaskThatKillsItsOwnManagerWhileRunningIsNotDestroyedUnderIt) {
    Manager m = KivTaskManager::Do();
    std::weak_ptr<KivTaskManager> watch = m;
    m->Task([&] {
        // The manager drops this function while it is still running, so something has to keep it
        // alive until it returns.
        m->Break(); // released while it runs
        m.reset();  // the owner lets go too
        // Reads a capture after both releases, which would fail if the function object had already
        // been destroyed.
        trace.push_back("survived");
        return true;
    });
    Frame();
    EXPECT_EQ(trace, Trace{"survived"});
    // The second step reports the finish. The manager then leaves the scenario, which held the
    // last reference to it.
    Frame();
    EXPECT_TRUE(watch.expired()) << "the scenario let go once it had finished";
}

} // namespace
