/*
 * These tests check how a scenario files systems by priority and by the phases they implement, and
 * how it walks them when a phase is run. Systems append their names to a shared trace, so most
 * tests compare the whole order of a walk at once. The expected orders fit a list sorted by
 * ascending priority, with newer entries after equal ones, which phases walk from the end and Get
 * searches from the front. Tests that call KivEngine use its static root scenario, so the fixtures
 * derive from StaticsFixture.
 */
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivScenario.h"
#include "Platform/Core/Context.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Hivekit::Core;
using Trace = std::vector<std::string>;

// A system in every phase that records "<name>" for each phase call it receives.
class AllPhases : public ISystem,
                  public IInitializeSystem,
                  public IDeinitializeSystem,
                  public IExecuteSystem,
                  public IExecuteFixedSystem,
                  public IExecuteLateSystem,
                  public ICleanupSystem,
                  public IEnableSystem,
                  public IDisableSystem,
                  public IResetSystem {
public:
    // The trace is kept by reference and must outlive the system.
    AllPhases(std::string aName, Trace& aTrace) : _name(std::move(aName)), _trace(aTrace) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override { Hit(); }
    void Deinitialize() override { Hit(); }
    void Execute() override { Hit(); }
    void ExecuteFixed() override { Hit(); }
    void ExecuteLate() override { Hit(); }
    void Cleanup() override { Hit(); }
    void Enable() override { Hit(); }
    void Disable() override { Hit(); }
    void Reset() override { Hit(); }

private:
    // All phases record the same text, so one expected trace serves every phase in the
    // parameterised test below.
    void Hit() { _trace.push_back(_name); }
    std::string _name;
    Trace& _trace;
};

class ScenarioTest : public TestSupport::StaticsFixture {};

// --- Phase order -----------------------------------------------------------------------------

struct PhaseCase {
    const char* name;
    // A plain function pointer is enough because the phase calls on KivEngine are static.
    void (*run)();
};

class PhaseOrderTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<PhaseCase> {};

// Walking from the end of the sorted list gives the expected trace. Adding A(1), B(0), C(0), D(0),
// E(-1) and F(-1) leads to E, F, B, C, D, A, which reads backwards as A, D, C, B, F, E.
TEST_P(PhaseOrderTest, HighestPriorityFirstAndEqualPrioritiesNewestFirst) {
    Trace trace;
    const std::pair<const char*, int> systems[] = {{"A", 1}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", -1}, {"F", -1}};
    for (const auto& [name, priority] : systems) KivEngine::Add(std::make_shared<AllPhases>(name, trace), priority);
    GetParam().run();
    EXPECT_EQ(trace, (Trace{"A", "D", "C", "B", "F", "E"}));
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, PhaseOrderTest,
                         ::testing::Values(PhaseCase{"Initialize", &KivEngine::Initialize},
                                           PhaseCase{"Deinitialize", &KivEngine::Deinitialize},
                                           PhaseCase{"Execute", &KivEngine::Execute},
                                           PhaseCase{"ExecuteFixed", &KivEngine::ExecuteFixed},
                                           PhaseCase{"ExecuteLate", &KivEngine::ExecuteLate},
                                           PhaseCase{"Cleanup", &KivEngine::Cleanup},
                                           PhaseCase{"Enable", &KivEngine::Enable},
                                           PhaseCase{"Disable", &KivEngine::Disable},
                                           PhaseCase{"Reset", &KivEngine::Reset}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(ScenarioTest, NestedScenarioRunsItsWholeListWhereItStands) {
    Trace trace;
    auto inner = std::make_shared<KivScenario>("Inner");
    inner->Add(std::make_shared<AllPhases>("i1", trace), 0);
    inner->Add(std::make_shared<AllPhases>("i2", trace), 0);
    KivEngine::Add(std::make_shared<AllPhases>("high", trace), 1);
    // The nested scenario is filed like any other system, at priority 0. Its own priorities only
    // order its contents, so i2 and i1 both run between high and low.
    KivEngine::Add(inner, 0);
    KivEngine::Add(std::make_shared<AllPhases>("low", trace), -1);
    KivEngine::Execute();
    EXPECT_EQ(trace, (Trace{"high", "i2", "i1", "low"}));
    EXPECT_EQ(KivEngine::Scenario().Name(), "Systems");
}

// --- Walk observer ---------------------------------------------------------------------------

// Notes "<scenario>:<phase>:<system name or scenario name>" for every step it is told of.
class StepLog final : public IWalkObserver {
public:
    // Copies the names, so the caller may pass a temporary list. The system pointers in it are
    // only compared, never followed.
    explicit StepLog(const std::vector<std::pair<const ISystem*, std::string>>& aNames) : _names(aNames) {}
    void OnStep(const KivBaseScenario& aScenario, KivPhase aPhase, const ISystem& aSystem) override {
        // Stays "?" for a system that was not named in the constructor, so an unexpected step
        // shows up in the comparison.
        std::string name = "?";
        for (const auto& [system, text] : _names)
            if (system == &aSystem) name = text;
        steps.push_back(aScenario.Name() + ":" + std::to_string(static_cast<int>(aPhase)) + ":" + name);
    }
    Trace steps;

private:
    std::vector<std::pair<const ISystem*, std::string>> _names;
};

TEST_F(ScenarioTest, TheWalkObserverSeesEveryStepBeforeItRunsAlsoInNestedScenarios) {
    Trace trace;
    auto early = std::make_shared<KivScenario>("Early"); // nested before the observer is set
    const auto e1 = std::make_shared<AllPhases>("e1", trace);
    early->Add(e1, 0);
    KivEngine::Add(early, 0);
    const auto top = std::make_shared<AllPhases>("top", trace);
    KivEngine::Add(top, 1);

    auto late = std::make_shared<KivScenario>("Late");
    const auto l1 = std::make_shared<AllPhases>("l1", trace);
    StepLog log({{e1.get(), "e1"}, {top.get(), "top"}, {l1.get(), "l1"}, {early.get(), "Early"}, {late.get(), "Late"}});
    // At this point Early is already nested while Late is not, so the test covers both handing the
    // observer down to existing children and passing it on to scenarios added later. The log is a
    // local given by address, and it must stay alive for as long as it is set.
    KivEngine::Scenario().SetWalkObserver(&log);
    KivEngine::Add(late, -1);
    late->Add(l1, 0); // nested later: watched too

    KivEngine::Execute();
    const std::string execute = std::to_string(static_cast<int>(KivPhase::Execute));
    // A nested scenario is itself a step of its parent, reported before its contents. That makes
    // five steps for three ordinary systems, while the trace below has only three names.
    EXPECT_EQ(log.steps, (Trace{"Systems:" + execute + ":top", "Systems:" + execute + ":Early", "Early:" + execute + ":e1",
                                "Systems:" + execute + ":Late", "Late:" + execute + ":l1"}));
    EXPECT_EQ(trace, (Trace{"top", "e1", "l1"})) << "observing changes nothing that runs";

    log.steps.clear();
    // A second phase shows that the observer is not tied to Execute and is told which phase is
    // running.
    KivEngine::Cleanup();
    EXPECT_EQ(log.steps.size(), 5u);
    EXPECT_EQ(log.steps.back(), "Late:" + std::to_string(static_cast<int>(KivPhase::Cleanup)) + ":l1");

    // Set back to none, nothing more is told, in nested scenarios either.
    KivEngine::Scenario().SetWalkObserver(nullptr);
    log.steps.clear();
    KivEngine::Execute();
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(late->WalkObserver(), nullptr);
}

// --- Filing and removal ----------------------------------------------------------------------

class ExecuteAndCleanup : public ISystem, public IExecuteSystem, public ICleanupSystem {
public:
    void AddedToEngine() override { ++added; }
    void RemovedFromEngine() override { ++removed; }
    void Execute() override { ++executed; }
    void Cleanup() override { ++cleaned; }
    // Counters instead of a trace, since these tests ask how often something was called and not in
    // which order.
    int added = 0, removed = 0, executed = 0, cleaned = 0;
};

TEST_F(ScenarioTest, SystemIsFiledUnderEachPhaseItImplementsAndRemovedFromAll) {
    KivScenario scenario("S");
    auto system = std::make_shared<ExecuteAndCleanup>();
    scenario.Add(system, 0);
    scenario.Add(system, 3); // no duplicate check: listed twice
    EXPECT_EQ(system->added, 2);
    scenario.Execute();
    scenario.Cleanup();
    scenario.Initialize(); // not an initialize system: nothing
    // Each of the two listings is run once per walk, so a single Execute and a single Cleanup give
    // 2 each.
    EXPECT_EQ(system->executed, 2);
    EXPECT_EQ(system->cleaned, 2);

    // Remove hands back the system it was given. The walks that follow leave both counters at 2,
    // so neither phase still holds a listing.
    EXPECT_EQ(scenario.Remove(system), system);
    EXPECT_EQ(system->removed, 1); // one Remove takes out both listings
    scenario.Execute();
    scenario.Cleanup();
    EXPECT_EQ(system->executed, 2);
    EXPECT_EQ(system->cleaned, 2);
    EXPECT_EQ(scenario.Get<ExecuteAndCleanup>(), nullptr);
}

TEST_F(ScenarioTest, RemovingAnUnlistedSystemStillCallsRemovedFromEngine) {
    KivScenario scenario("S");
    auto stranger = std::make_shared<ExecuteAndCleanup>();
    // There is no check that the system is listed, so RemovedFromEngine can arrive without a
    // matching AddedToEngine. A system that releases things there has to cope with that.
    scenario.Remove(stranger);
    EXPECT_EQ(stranger->removed, 1);
    EXPECT_EQ(stranger->added, 0);
}

TEST_F(ScenarioTest, AddTBuildsListsAndReturnsTheSystem) {
    // The argument is the priority. The engine constructs the system itself and returns the shared
    // pointer that it also lists.
    auto system = KivEngine::Add<ExecuteAndCleanup>(2);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->added, 1);
    KivEngine::Execute();
    EXPECT_EQ(system->executed, 1);
    EXPECT_EQ(KivEngine::Get<ExecuteAndCleanup>(), system);
    EXPECT_EQ(KivEngine::Remove<ExecuteAndCleanup>(), system);
    EXPECT_EQ(system->removed, 1);
    // With no system of that class left, removal by type returns null and does not fail.
    EXPECT_EQ(KivEngine::Remove<ExecuteAndCleanup>(), nullptr);
}

// --- Changes made during a walk --------------------------------------------------------------

// A system whose Execute step runs a scripted action.
class Probe : public ISystem, public IExecuteSystem {
public:
    Probe(std::string aName, Trace& aTrace) : name(std::move(aName)), _trace(aTrace) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override { removedName = name; }
    // The name is recorded before the action runs, so a system that removes itself still shows up
    // in the walk in which it did so.
    void Execute() override {
        _trace.push_back(name);
        // The probe passes itself in because the action is created before the probe exists and so
        // cannot capture it.
        if (onExecute) onExecute(*this);
        // Touch our own state after the action: under ASan this catches a system destroyed
        // by its own removal.
        _trace.back() = name;
    }
    std::string name;
    std::string removedName;
    std::function<void(Probe&)> onExecute;
    // Weak, so that the probe does not keep itself alive. An action can lock it to get the shared
    // pointer that Remove takes, while the scenario may still be the only owner.
    std::weak_ptr<Probe> self;

private:
    Trace& _trace;
};

struct WalkCase {
    const char* name;
    // Builds the scenario (probes keyed by name); returns nothing, the walk is checked by trace.
    std::function<void(KivScenario&, Trace&)> build;
    // Names recorded by the walk during which the change is made.
    Trace firstWalk;
    // Names recorded by the next walk over the same scenario, which shows the order the list
    // settled into.
    Trace secondWalk;
};

class WalkMutationTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<WalkCase> {};

std::shared_ptr<Probe> AddProbe(KivScenario& aScenario, Trace& aTrace, const char* aName, int aPriority,
                                std::function<void(Probe&)> aAction = nullptr) {
    auto probe = std::make_shared<Probe>(aName, aTrace);
    probe->onExecute = std::move(aAction);
    // Has to be set before the first walk, because actions lock it to remove their own probe.
    probe->self = probe;
    aScenario.Add(probe, aPriority);
    return probe;
}

// Changes take effect on the live list while the walk counts its index down, with no copy taken
// beforehand. An entry can therefore be skipped when others are inserted below it. Each case runs
// two walks, so that the effect on the current walk is seen apart from the lasting result.
TEST_P(WalkMutationTest, WalkSeesChangesByIndex) {
    KivScenario scenario("S");
    Trace trace;
    GetParam().build(scenario, trace);
    scenario.Execute();
    EXPECT_EQ(trace, GetParam().firstWalk);
    trace.clear();
    scenario.Execute();
    EXPECT_EQ(trace, GetParam().secondWalk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkMutationTest,
    ::testing::Values(
        // The scenario holds the only reference; the walk keeps it alive through its own step.
        WalkCase{"SelfRemovalKeepsTheRunningSystemAlive",
                 [](KivScenario& s, Trace& t) {
                     AddProbe(s, t, "X", 0);
                     // The list is X, Self, Y and the walk starts at index 2. Self at index 1
                     // takes itself out, which moves Y down to 1, and the walk goes on at index 0
                     // with X. Nothing is skipped or run twice.
                     AddProbe(s, t, "Self", 0, [&s](Probe& p) { s.Remove(p.self.lock()); });
                     AddProbe(s, t, "Y", 0);
                 },
                 {"Y", "Self", "X"},
                 {"Y", "X"}},
        // As when a scenario at -1 is created from inside a 0-priority step: the entry below
        // the current one moves up past the index and is skipped for that walk.
        WalkCase{"AddingBelowDuringAStepSkipsTheNeighbourBelow",
                 [](KivScenario& s, Trace& t) {
                     AddProbe(s, t, "L", -1);
                     AddProbe(s, t, "S", 0);
                     // The list is L, S, G, M and G runs at index 2. Adding N at -1 gives L, N, S,
                     // G, M, so index 1 is now N while S has moved up to 2 and is missed. The
                     // second walk runs all five.
                     AddProbe(s, t, "G", 0, [&s, &t, added = false](Probe&) mutable {
                         // The flag lives inside the stored lambda, so N is added in the first
                         // walk only and the second walk sees a stable list.
                         if (added) return;
                         added = true;
                         AddProbe(s, t, "N", -1);
                     });
                     AddProbe(s, t, "M", 1);
                 },
                 {"M", "G", "N", "L"},
                 {"M", "G", "S", "N", "L"}},
        // D removes C and itself: the index passes the end and is skipped, no read past it.
        WalkCase{"StepRemovingTwoEntriesSkipsIndexesPastTheEnd",
                 [](KivScenario& s, Trace& t) {
                     AddProbe(s, t, "A", 0);
                     AddProbe(s, t, "B", 0);
                     auto c = AddProbe(s, t, "C", 0);
                     // D runs at index 3 of A, B, C, D and removes two entries, leaving A and B.
                     // The next index, 2, is past the end and is passed over, after which B and A
                     // run as usual. The captured pointer keeps C alive after its removal.
                     AddProbe(s, t, "D", 0, [&s, c](Probe& p) {
                         s.Remove(c);
                         s.Remove(p.self.lock());
                     });
                 },
                 {"D", "B", "A"},
                 {"B", "A"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// --- Enable / disable ------------------------------------------------------------------------

TEST_F(ScenarioTest, DisableGatesTheFrameAndCleanupWalksOnly) {
    Trace trace;
    KivEngine::Add(std::make_shared<AllPhases>("s", trace), 0);
    // Disable is itself a phase walk, so the system is told once before the gate closes.
    KivEngine::Disable();
    EXPECT_EQ(trace, Trace{"s"}); // Disable walks before it sets the flag
    trace.clear();

    KivEngine::Execute();
    KivEngine::ExecuteFixed();
    KivEngine::ExecuteLate();
    KivEngine::Cleanup();
    EXPECT_TRUE(trace.empty());

    // These three phases still reach the system while the scenario is disabled, one call each.
    KivEngine::Initialize();
    KivEngine::Deinitialize();
    KivEngine::Reset();
    EXPECT_EQ(trace, (Trace{"s", "s", "s"}));
    trace.clear();

    // Enable has to get through although the scenario is disabled, as otherwise the systems would
    // never hear of it.
    KivEngine::Enable();
    EXPECT_EQ(trace, Trace{"s"});
    trace.clear();
    KivEngine::Execute();
    KivEngine::ExecuteFixed();
    KivEngine::ExecuteLate();
    KivEngine::Cleanup();
    EXPECT_EQ(trace, (Trace{"s", "s", "s", "s"}));
}

// --- Lookup ----------------------------------------------------------------------------------

class BaseSystem : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};
class DerivedSystem : public BaseSystem {};
// Deliberately not an execute system, so a lookup by IExecuteSystem has to pass over it even
// though it is first in the list.
class ResetOnly : public ISystem, public IResetSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Reset() override {}
};
// A class of its own, listed only in the nested scenario, so finding it from the root would mean
// that the search goes into nested lists.
class NestedOnly : public BaseSystem {};

TEST_F(ScenarioTest, GetFindsByClassBaseOrInterfaceInOwnListOnly) {
    auto d1 = std::make_shared<DerivedSystem>();
    auto reset = std::make_shared<ResetOnly>();
    auto d2 = std::make_shared<DerivedSystem>();
    auto nested = std::make_shared<KivScenario>("Nested");
    nested->Add(std::make_shared<NestedOnly>(), 0);
    KivEngine::Add(d1, 0);
    KivEngine::Add(reset, -1);
    KivEngine::Add(d2, -1);
    KivEngine::Add(nested, 5);

    // The root list in ascending order is reset(-1), d2(-1), d1(0), nested(5), and lookups take
    // the first match from the front. This is the reverse of the order in which phases run.
    EXPECT_EQ(KivEngine::Get<DerivedSystem>(), d2); // lowest priority wins
    EXPECT_EQ(KivEngine::Get<BaseSystem>(), d2);
    // The lookup returns a pointer to the interface part of the object, so the system is cast to
    // the same interface before the raw pointers are compared.
    EXPECT_EQ(KivEngine::Get<IExecuteSystem>().get(), static_cast<IExecuteSystem*>(d2.get()));
    EXPECT_EQ(KivEngine::Get<IResetSystem>().get(), static_cast<IResetSystem*>(reset.get()));
    EXPECT_EQ(KivEngine::Get<ISystem>(), reset); // earliest added among equals
    // A nested scenario is listed as a system, so it can be looked up by its class even though its
    // contents cannot.
    EXPECT_EQ(KivEngine::Get<KivScenario>(), nested);
    EXPECT_EQ(KivEngine::Get<NestedOnly>(), nullptr); // nested scenarios are not searched
    EXPECT_NE(nested->Get<NestedOnly>(), nullptr);

    // Removal by type picks the same entry that Get would, d2, and leaves the other system of that
    // class in place. The next lookup therefore finds d1.
    EXPECT_EQ(KivEngine::Remove<DerivedSystem>(), d2);
    EXPECT_EQ(KivEngine::Get<DerivedSystem>(), d1);
}

TEST_F(ScenarioTest, RootScenarioIsFreshAfterStaticReset) {
    KivEngine::Add<ExecuteAndCleanup>(0);
    // Resetting the context discards the static engine state. The next use gets a new root
    // scenario with the same name and without the system added above.
    Platform::Context::Current().Reset();
    EXPECT_EQ(KivEngine::Get<ExecuteAndCleanup>(), nullptr);
    EXPECT_EQ(KivEngine::Scenario().Name(), "Systems");
}

} // namespace
