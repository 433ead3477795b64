/*
 * Runs state machine agents built from presets and checks which states are entered, executed and
 * left, and in what order. Preset describes three states and their transitions, and Wake puts it
 * on an agent that builds its states as it becomes active. Each state is a JournalState that
 * writes its calls to one shared journal, which the tests compare as a whole. SetUp must register
 * the types before a preset is made, because the templates name their component by text.
 */
#include "Libraries/Hivekit/Fsm/FsmTypes.h"
#include "Libraries/Hivekit/Fsm/KivFsmAgent.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Json.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FsmTests {

// Shared by all states and kept between tests, so SetUp empties it, and tests clear it again to
// leave out the calls made while waking.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Journals every call as "<call> <state name>".
class JournalState : public Hivekit::Fsm::KivFsmState {
public:
    void Create(Platform::GameObject& aAgent) override { Journal().push_back("create " + name() + " by " + aAgent.name()); }
    void Enter() override { Journal().push_back("enter " + name()); }
    void Execute() override { Journal().push_back("execute " + name()); }
    void Exit() override { Journal().push_back("exit " + name()); }
};

} // namespace FsmTests

namespace {

using Hivekit::Fsm::KivFsmAgent;
using Hivekit::Fsm::KivFsmPreset;
using FsmTests::Journal;

// Builds a state's template from JSON. With false it has no components, which gives a template
// that holds no state.
Platform::Ref<Platform::Template> StateTemplate(bool aWithState = true) {
    const std::string components = aWithState ? R"([{"type": "FsmTests.JournalState"}])" : "[]";
    auto tree = Platform::ObjectTree::ParseTemplate(
        Platform::Json::parse(R"({"name": "StateTemplate", "components": )" + components + "}"), "state.template.json");
    EXPECT_TRUE(tree) << tree.error();
    return Platform::Ref<Platform::Template>(Platform::ObjectTree::ToTemplate(std::move(tree).value()));
}

class KivFsmAgentTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Hivekit::Fsm::RegisterFsmTypes();
        Platform::TypeRegistry::Register<FsmTests::JournalState>();
        Journal().clear();
    }

    // Three states Idle, Walk, Run (aDefault is the default, -1 for none), with Idle->Walk,
    // Walk->Run and Run->Run.
    std::shared_ptr<KivFsmPreset> Preset(int aDefault) {
        auto preset = std::make_shared<KivFsmPreset>();
        const char* names[] = {"Idle", "Walk", "Run"};
        // Each state gets its own template. At most one is the default, since only one index can
        // equal aDefault; -1 matches none.
        for (int i = 0; i < 3; ++i) preset->states.push_back({names[i], StateTemplate(), {0.0f, 0.0f}, i == aDefault});
        preset->transitions = {{0, 1}, {1, 2}, {2, 2}};
        return preset;
    }

    // Keeps the object inactive until the preset and log flag are set. The agent reads its preset
    // when it wakes, and on an active object that would happen inside AddComponent, before there
    // is a preset.
    Platform::Ref<KivFsmAgent> Wake(const std::shared_ptr<KivFsmPreset>& aPreset, bool aDebugLog = false) {
        const auto object = Platform::GameObject::Create("Agent");
        object->SetActive(false);
        auto agent = object->AddComponent<KivFsmAgent>();
        if (aPreset) agent->finiteStateMachinePreset = Platform::Ref<KivFsmPreset>(aPreset);
        agent->debugLog = aDebugLog;
        object->SetActive(true);
        return agent;
    }

    // Tells for each state, in index order, whether its object is active by its own flag.
    static std::vector<bool> Active(const KivFsmAgent& aAgent) {
        std::vector<bool> active;
        for (const auto& state : aAgent.States()) active.push_back(state->gameObject().activeSelf());
        return active;
    }
};

TEST_F(KivFsmAgentTest, WakingMakesEveryStateAndEntersTheDefault) {
    const auto agent = Wake(Preset(1));
    ASSERT_EQ(agent->States().size(), 3u);
    EXPECT_EQ(agent->States()[0]->name(), "Idle");
    EXPECT_EQ(&agent->States()[0]->transform().parent()->gameObject(), &agent->gameObject());
    EXPECT_EQ(agent->CurrentStateIndex(), 1);
    EXPECT_EQ(agent->DefaultStateIndex(), 1);
    EXPECT_EQ(Active(*agent), (std::vector<bool>{false, true, false}));
    // States are made in preset order and the default is entered as soon as it exists, so "enter
    // Walk" comes before "create Run". Code in Enter cannot count on later states being there.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Idle by Agent", "create Walk by Agent", "enter Walk",
                                                   "create Run by Agent"}));
    Journal().clear();
    // One frame executes the current state only.
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"execute Walk"}));
}

TEST_F(KivFsmAgentTest, PerformStateFollowsTransitionsUnlessForced) {
    const auto agent = Wake(Preset(0));
    Journal().clear();
    EXPECT_FALSE(agent->PerformState(2));     // no Idle->Run
    EXPECT_TRUE(agent->PerformState(1));      // Idle->Walk
    EXPECT_TRUE(agent->PerformState(0, true)); // forced back
    EXPECT_TRUE(agent->PerformState(2, true));
    EXPECT_TRUE(agent->PerformState(2));      // Run->Run exits and re-enters
    // Forcing skips the transition check but not the range check. The journal below has no entry
    // for this call or for the refused Idle to Run.
    EXPECT_FALSE(agent->PerformState(7, true)); // no such state
    EXPECT_EQ(Journal(), (std::vector<std::string>{"exit Idle", "enter Walk", "exit Walk", "enter Idle", "exit Idle",
                                                   "enter Run", "exit Run", "enter Run"}));
    EXPECT_EQ(Active(*agent), (std::vector<bool>{false, false, true}));
}

TEST_F(KivFsmAgentTest, WithoutADefaultNothingRunsAndAForcedSwitchEnters) {
    // Debug logging is on here, and the refused switch below is reported. With no current state
    // the message shows the index -1 in place of a name.
    const auto agent = Wake(Preset(-1), true);
    Journal().clear();
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(agent->CurrentStateIndex(), -1);
    EXPECT_FALSE(agent->PerformState(0));
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"Can't find transition from `-1` to `Idle` state!"}));
    EXPECT_TRUE(agent->PerformState(0, true));
    // There was no state to leave, so no exit is recorded.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle"}));
}

TEST_F(KivFsmAgentTest, DuplicateTransitionsAreKeptAndRemovedOneAtATime) {
    const auto agent = Wake(Preset(0), true);
    // The preset already holds this pair. The call warns but adds it all the same, so two removals
    // are needed before it is gone.
    agent->AddTransition(0, 1);
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"Transition from `Idle` to `Walk already exists!"}));
    agent->RemoveTransition(0, 1);
    EXPECT_TRUE(agent->ContainsTransition(0, 1));
    agent->RemoveTransition(0, 1);
    EXPECT_FALSE(agent->ContainsTransition(0, 1));
}

TEST_F(KivFsmAgentTest, SeveralDefaultsLeaveOnlyTheLastActive) {
    auto preset = Preset(0);
    preset->states[2].isDefault = true;
    const auto agent = Wake(preset);
    // Idle is entered first and then replaced when Run, the later default, is made.
    // DefaultStateIndex still gives the first state marked as default, so the two indices differ.
    EXPECT_EQ(agent->CurrentStateIndex(), 2);
    EXPECT_EQ(agent->DefaultStateIndex(), 0);
    EXPECT_EQ(Active(*agent), (std::vector<bool>{false, false, true}));
}

TEST_F(KivFsmAgentTest, RemovingAStateRenumbersTheTransitionsPastIt) {
    const auto agent = Wake(Preset(2));
    agent->RemoveState(agent->States()[0]);
    ASSERT_EQ(agent->States().size(), 2u);
    // Run is still the current state; its index dropped from 2 to 1 because a state before it went
    // away.
    EXPECT_EQ(agent->CurrentStateIndex(), 1);
    // Idle->Walk went with Idle; Walk->Run and Run->Run now read 0->1 and 1->1.
    EXPECT_EQ(agent->Transitions(), (std::vector<KivFsmAgent::Pair>{{0, 1}, {1, 1}}));
    Journal().clear();
    agent->RemoveState(agent->CurrentState()); // the current state is exited and no longer runs
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    // The frame adds no "execute Run", so the removed state has stopped at once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"exit Run"}));
    EXPECT_EQ(agent->CurrentStateIndex(), -1);
}

TEST_F(KivFsmAgentTest, ClearEmptiesTheMachineAndDestroysTheStates) {
    const auto agent = Wake(Preset(0));
    const auto idle = agent->States()[0];
    agent->Clear();
    // The states are destroyed at the end of a frame, so the handle to Idle is checked only after
    // one has run.
    Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_TRUE(agent->States().empty());
    EXPECT_TRUE(agent->Transitions().empty());
    EXPECT_EQ(agent->CurrentStateIndex(), -1);
    EXPECT_FALSE(idle);
}

TEST_F(KivFsmAgentTest, BrokenPresetsAreReportedAndSkipped) {
    // An agent without a preset wakes with a warning and no states.
    Wake(nullptr);
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"KivFsmAgent `Agent` have no FSM preset."}));
    auto preset = Preset(2);
    // This template holds no state, so Idle is left out while the others are made.
    preset->states[0].prefab = StateTemplate(false);
    const auto agent = Wake(preset);
    ASSERT_EQ(agent->States().size(), 2u);
    EXPECT_EQ(agent->CurrentStateIndex(), 1);
    // Preset indices are mapped to the states that were made: 0->1 is dropped with Idle, 1->2
    // becomes 0->1 and 2->2 becomes 1->1. The default moves from 2 to 1 in the same way.
    EXPECT_EQ(agent->Transitions(), (std::vector<KivFsmAgent::Pair>{{0, 1}, {1, 1}}));
}

} // namespace
