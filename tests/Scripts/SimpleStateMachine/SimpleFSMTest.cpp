/*
 * Runs two state machines, one switched explicitly and one driven by a preset asset, and checks
 * the calls their states receive. The states write a line into one shared journal at each call, so
 * a test can compare the order of calls as well as the state reached. The journal outlives a test,
 * which is why both fixtures empty it before they create any state. One fixture builds its machine
 * in code from two ids; the other writes assets and a scene into a temporary folder, loads them
 * through the real loader and then looks the machine up.
 */
#include "Libraries/Hivekit/Fsm/KivFsmAgent.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/SimpleStateMachine/SimpleFSM.h"
#include "Support/Frames.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SimpleFsmTests {

// The list is built at the first call and shared by all tests of the program, so entries stay
// until someone clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Journals every call, with whether its object is switched on at the time.
class JournalState : public Zumbrat::SimpleState {
public:
    void OnCreate(Zumbrat::SimpleFSM& aFsm, Platform::GameObject& aRoot) override {
        SimpleState::OnCreate(aFsm, aRoot);
        // aRoot is the object that carries the machine, so an Idle state of "Machine" gives
        // "create Idle under Machine".
        Journal().push_back("create " + name() + " under " + aRoot.name());
    }
    // activeSelf is the object's own switch, whatever its parents are set to. The expected
    // journals read "enter ... on" and "exit ... off": the machine switches the object on before
    // OnEnter and off before OnExit.
    void OnEnter() override { Journal().push_back("enter " + name() + (gameObject().activeSelf() ? " on" : " off")); }
    void OnExit() override { Journal().push_back("exit " + name() + (gameObject().activeSelf() ? " on" : " off")); }
    void OnTick() override { Journal().push_back("tick " + name()); }
};

// A state of the preset-driven agent.
class AgentState : public Hivekit::Fsm::KivFsmState {
public:
    // The "agent" prefix keeps these entries apart from the machine's, so that a test can drop
    // them from the shared journal.
    void Enter() override { Journal().push_back("agent enter " + name()); }
    void Execute() override { Journal().push_back("agent execute " + name()); }
};

} // namespace SimpleFsmTests

namespace Zumbrat {
namespace {

using SimpleFsmTests::Journal;
using SimpleFsmTests::JournalState;

class SimpleFSMTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Journal().clear();
        root = Platform::GameObject::Create("Machine");
        // The root stays off while the component is added and its states are filled in. On an
        // active object the machine would initialise with an empty list, and no state would get
        // its OnCreate.
        root->SetActive(false);
        fsm = root->AddComponent<SimpleFSM>();
        for (const char* name : {"Idle", "Walk"}) {
            auto id = std::make_shared<SimpleID>();
            id->setName(name);
            auto object = Platform::GameObject::Create(name);
            object->transform().SetParent(&root->transform());
            fsm->states.push_back({name, Platform::Ref<SimpleID>(id), object->AddComponent<JournalState>()});
            // Kept in the order of fsm->states: ids[0] is Idle, ids[1] is Walk. The tests must
            // pass these same objects, since a state is found by its id object and not by its
            // name.
            ids.push_back(Platform::Ref<SimpleID>(id));
        }
        root->SetActive(true); // the creation step initialises
    }

    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<SimpleFSM> fsm;
    std::vector<Platform::Ref<SimpleID>> ids;
};

TEST_F(SimpleFSMTest, ChangesStatesAndReentersTheCurrentOne) {
    // Switching the root on has created both states in list order but entered neither; that waits
    // for RunDefaultState.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Idle under Machine", "create Walk under Machine"}));
    Journal().clear();
    fsm->RunDefaultState(); // no start state: the first entry
    fsm->Tick();
    fsm->ChangeState(ids[1]);
    // Changing to the current state is not skipped: Walk is left and entered again, which gives
    // the last two entries of the journal.
    fsm->ChangeState(ids[1]);
    EXPECT_EQ(fsm->Current(), ids[1]);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle on", "tick Idle", "exit Idle off", "enter Walk on",
                                                   "exit Walk off", "enter Walk on"}));
    // Clear goes back to the default state, here the first entry again because startState is
    // empty.
    fsm->Clear();
    EXPECT_EQ(fsm->Current(), ids[0]);
}

TEST_F(SimpleFSMTest, UnknownIdWarnsAndKeepsTheCurrentState) {
    // Starting in the second state tells "kept the current state" apart from "fell back to the
    // first entry".
    fsm->startState = ids[1];
    fsm->RunDefaultState();
    auto other = std::make_shared<SimpleID>();
    other->setName("Run");
    fsm->ChangeState(Platform::Ref<SimpleID>(other));
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"State Run (SimpleID) not found!"}));
    EXPECT_EQ(fsm->Current(), ids[1]);
    EXPECT_EQ(fsm->FindState(Platform::Ref<SimpleID>(other)), -1);
}

TEST_F(SimpleFSMTest, WithoutStatesTheDefaultStateOnlyWarns) {
    fsm->states.clear();
    fsm->RunDefaultState();
    fsm->Tick();
    EXPECT_FALSE(fsm->Current());
    // With no start state and no first entry there is no name to print, hence the two spaces. The
    // single warning also shows that Tick without a current state stays silent.
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"State  not found!"}));
}

// Both state machines placed by a scene file, with their ids and presets as assets.
class StateMachinesFromDataTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        RegisterGameTypes();
        // The scene and the template name these two classes by their dotted type names, so they
        // must be registered before the load.
        Platform::TypeRegistry::Register<JournalState>();
        Platform::TypeRegistry::Register<SimpleFsmTests::AgentState>();
        Journal().clear();
        Platform::AssetRoot::SetOverride(dir.path());
        // Fsm/Idle and Other/Idle share a name but are separate assets, which the test of equal
        // names relies on.
        for (const char* id : {"Fsm/Idle", "Fsm/Walk", "Other/Idle"}) dir.Write(std::string("Resources/") + id + ".asset.json", R"({"type": "SimpleID"})");
        // Both states come from one template and take their names from the preset. Look, index 1,
        // is the default, and the only transition leads from it to Rest, index 0.
        dir.Write("Resources/Fsm/Patrol.asset.json", R"({"type": "Hivekit.Fsm.KivFsmPreset", "fields": {
            "states": [{"name": "Rest", "prefab": "Fsm/AgentState"}, {"name": "Look", "prefab": "Fsm/AgentState", "isDefault": true}],
            "transitions": [{"fromStateIndex": 1, "toStateIndex": 0}]}})");
        dir.Write("Resources/Fsm/AgentState.template.json", R"({"name": "AgentState", "components": [{"type": "SimpleFsmTests.AgentState"}]})");
        // A "ref" points to the component with that "id" in the same file: 2 is the Idle child's
        // state, 3 the Walk child's. The start state is the second entry, so it can't be mistaken
        // for the first-entry default.
        dir.Write("Scenes/Machines.scene.json", R"({"roots": [
            {"name": "Machine", "components": [{"type": "Zumbrat.SimpleFSM", "fields": {"startState": "Fsm/Walk", "states": [
                {"description": "idle", "id": "Fsm/Idle", "state": {"ref": 2}},
                {"description": "walk", "id": "Fsm/Walk", "state": {"ref": 3}}]}}],
             "children": [{"name": "Idle", "components": [{"type": "SimpleFsmTests.JournalState", "id": 2}]},
                          {"name": "Walk", "components": [{"type": "SimpleFsmTests.JournalState", "id": 3}]}]},
            {"name": "Agent", "components": [{"type": "Hivekit.Fsm.KivFsmAgent", "fields": {"finiteStateMachinePreset": "Fsm/Patrol"}}]}]})");
        // The load needs frames to finish, and the agent already enters its default state
        // meanwhile. A failed load can be done too, so the error is checked separately.
        auto op = Platform::SceneLoader::LoadSceneAsync("Machines");
        ASSERT_TRUE(TestSupport::FramesUntil([&op] { return op->isDone(); }));
        ASSERT_FALSE(op->failed()) << op->error();
        machine = Platform::GameObject::Find("Machine");
        ASSERT_TRUE(machine);
        fsm = machine->GetComponent<SimpleFSM>();
        ASSERT_TRUE(fsm);
    }

    // Gives the same object the scene's fields refer to, so it can be compared with them and
    // passed to ChangeState.
    static Platform::Ref<SimpleID> Id(const char* aPath) { return Platform::Resources::Load<SimpleID>(aPath); }
    // Children follow the scene file: 0 is Idle, 1 is Walk.
    bool Active(int aChild) const { return machine->transform().GetChild(aChild).gameObject().activeSelf(); }

    TestSupport::TempDir dir{"stubwerk-fsm"};
    Platform::Ref<Platform::GameObject> machine;
    Platform::Ref<SimpleFSM> fsm;
};

TEST_F(StateMachinesFromDataTest, ALoadedMachineSwitchesItsStateObjectsOffAndRunsItsStartState) {
    ASSERT_EQ(fsm->states.size(), 2u);
    EXPECT_EQ(fsm->states[1].description, "walk");
    EXPECT_EQ(fsm->startState, Id("Fsm/Walk")) << "one object per asset path";
    // The scene file leaves both children on; the machine switched them off when it initialised.
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(1));
    // A start state in the data is not entered by loading alone.
    EXPECT_FALSE(fsm->Current());
    // The agent beside it logs its own calls; only the machine's are looked at here.
    std::erase_if(Journal(), [](const std::string& aEntry) { return aEntry.starts_with("agent"); });
    fsm->RunDefaultState();
    fsm->Tick();
    fsm->ChangeState(Id("Fsm/Idle"));
    EXPECT_EQ(fsm->Current(), Id("Fsm/Idle"));
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    fsm->Clear(); // back to the start state
    EXPECT_EQ(fsm->Current(), Id("Fsm/Walk"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Idle under Machine", "create Walk under Machine",
                                                   "enter Walk on", "tick Walk", "exit Walk off",
                                                   "enter Idle on", "exit Idle off", "enter Walk on"}));
}

TEST_F(StateMachinesFromDataTest, AnIdOfTheSameNameButAnotherAssetIsNotFound) {
    fsm->RunDefaultState();
    // The machine does have a state whose id is named Idle, but this is another object, so it is
    // refused and Walk stays current.
    fsm->ChangeState(Id("Other/Idle"));
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"State Idle (SimpleID) not found!"}));
    EXPECT_EQ(fsm->Current(), Id("Fsm/Walk"));
    EXPECT_EQ(fsm->FindState(Id("Fsm/Idle")), 0);
    EXPECT_EQ(fsm->FindState(Id("Other/Idle")), -1);
}

TEST_F(StateMachinesFromDataTest, AnAgentMadeFromAPresetAssetEntersItsDefaultAndFollowsItsTransitions) {
    const auto agent = Platform::GameObject::Find("Agent")->GetComponent<Hivekit::Fsm::KivFsmAgent>();
    ASSERT_TRUE(agent);
    ASSERT_EQ(agent->States().size(), 2u);
    EXPECT_EQ(agent->CurrentStateIndex(), 1);
    EXPECT_EQ(agent->CurrentState()->gameObject().name(), "Look");
    Journal().clear();
    Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    // One frame executes the current state once and Rest not at all. The machine beside it was
    // never started and adds nothing.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"agent execute Look"}));
    // PerformState follows only the preset's transitions and returns whether it moved. Unlike
    // ChangeState of the other machine, it does not re-enter the current state without a
    // transition for it.
    EXPECT_FALSE(agent->PerformState(1)) << "no Look->Look";
    EXPECT_TRUE(agent->PerformState(0));
    EXPECT_EQ(agent->CurrentState()->gameObject().name(), "Rest");
}

} // namespace
} // namespace Zumbrat
