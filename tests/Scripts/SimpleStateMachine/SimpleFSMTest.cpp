#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/SimpleStateMachine/SimpleFSM.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

class JournalState : public SimpleState {
public:
    void OnCreate(SimpleFSM& aFsm, Platform::GameObject& aRoot) override {
        SimpleState::OnCreate(aFsm, aRoot);
        Journal().push_back("create " + name());
    }
    void OnEnter() override { Journal().push_back("enter " + name() + (gameObject().activeSelf() ? " on" : " off")); }
    void OnExit() override { Journal().push_back("exit " + name() + (gameObject().activeSelf() ? " on" : " off")); }
    void OnTick() override { Journal().push_back("tick " + name()); }
};

class SimpleFSMTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Journal().clear();
        root = Platform::GameObject::Create("Machine");
        root->SetActive(false);
        fsm = root->AddComponent<SimpleFSM>();
        for (const char* name : {"Idle", "Walk"}) {
            auto id = std::make_shared<SimpleID>();
            id->setName(name);
            auto object = Platform::GameObject::Create(name);
            object->transform().SetParent(&root->transform());
            fsm->states.push_back({name, Platform::Ref<SimpleID>(id), object->AddComponent<JournalState>()});
            ids.push_back(Platform::Ref<SimpleID>(id));
        }
        root->SetActive(true); // the creation step initialises
    }

    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<SimpleFSM> fsm;
    std::vector<Platform::Ref<SimpleID>> ids;
};

TEST_F(SimpleFSMTest, ChangesStatesAndReentersTheCurrentOne) {
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Idle", "create Walk"}));
    Journal().clear();
    fsm->RunDefaultState(); // no start state: the first entry
    fsm->Tick();
    fsm->ChangeState(ids[1]);
    fsm->ChangeState(ids[1]);
    EXPECT_EQ(fsm->Current(), ids[1]);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle on", "tick Idle", "exit Idle off", "enter Walk on",
                                                   "exit Walk off", "enter Walk on"}));
    fsm->Clear();
    EXPECT_EQ(fsm->Current(), ids[0]);
}

TEST_F(SimpleFSMTest, UnknownIdWarnsAndKeepsTheCurrentState) {
    fsm->startState = ids[1];
    fsm->RunDefaultState();
    auto other = std::make_shared<SimpleID>();
    other->setName("Run");
    fsm->ChangeState(Platform::Ref<SimpleID>(other));
    EXPECT_EQ(Messages(Platform::LogType::Warning), (std::vector<std::string>{"State Run not found!"}));
    EXPECT_EQ(fsm->Current(), ids[1]);
    EXPECT_EQ(fsm->FindState(Platform::Ref<SimpleID>(other)), -1);
}

} // namespace
} // namespace Zumbrat
