/*
 * Checks which hooks a behaviour receives, and in what order, as its object is created, switched
 * on and off, reparented, destroyed and run through frames. The recorders of a test append
 * "Label.Hook" entries to one shared journal, and the test compares that journal with the expected
 * sequence. Clearing it between steps limits the next comparison to the hooks that came after. To
 * act in the middle of a pass, a test sets onHook on a recorder, which is called straight after
 * the entry is noted.
 */
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Recorder.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_map>
#include <utility>

using namespace Platform;
using SceneTests::Journal;
using SceneTests::Recorder;
using ::testing::ElementsAre;

namespace {

// The test framework builds a new fixture object for each test, so the journal starts empty every
// time and is shared by all recorders made through Add.
class LifecycleTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The fixed step equals the frame length, and 0.25 is exact in binary, so no rounding can
        // give a frame zero or two FixedUpdate entries.
        Time::setFixedDeltaTime(0.25f);
    }
    Ref<Recorder> Add(const Ref<GameObject>& aObject, const std::string& aLabel, int aOrder = 0) {
        // On an active object, outside a creation batch, Awake and OnEnable have already run when
        // this returns. A test that wants onHook or throwIn to act on those two must deactivate
        // the object first.
        return aObject->AddComponent<Recorder>(journal, aLabel, aOrder);
    }
    void Frame() { PlayerLoop::RunFrame(0.25); } // exactly one fixed step per frame
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LifecycleTest, HookOrderFromCreationToDestroy) {
    auto go = GameObject::Create("A");
    auto a = Add(go, "A");
    EXPECT_THAT(*journal, ElementsAre("A.Awake", "A.OnEnable"));
    journal->clear();

    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
    journal->clear();

    // Both calls run their hook before they return, with no frame in between. Awake does not come
    // again.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("A.OnDisable", "A.OnEnable"));
    journal->clear();

    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate")); // Start only once
    journal->clear();

    // Destroy only schedules the end: both refs still test true below, and the object gets one
    // more full frame of hooks before OnDisable and OnDestroy.
    Object::Destroy(go);
    EXPECT_TRUE(go && a);
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(go);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    auto go = GameObject::Create("A");
    // Deactivating before the component is added is what holds Awake back. Neither adding it nor
    // running a frame wakes it, only the activation.
    go->SetActive(false);
    auto a = Add(go, "A");
    EXPECT_TRUE(journal->empty());
    Frame();
    EXPECT_TRUE(journal->empty());
    go->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("A.Awake", "A.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButIsNotEnabledOrStarted) {
    auto go = GameObject::Create("A");
    go->SetActive(false);
    auto a = Add(go, "A");
    // Awake depends on the object being active, while OnEnable and Start also need the behaviour
    // to be enabled. This one therefore wakes on activation and gets nothing else until it is
    // enabled.
    a->setEnabled(false);
    go->SetActive(true);
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.Awake"));
    journal->clear();
    a->setEnabled(true);
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndWalksPreOrder) {
    auto root = GameObject::Create("R");
    auto child = GameObject::Create("C");
    child->transform().SetParent(&root->transform());
    auto grandChild = GameObject::Create("G");
    grandChild->transform().SetParent(&child->transform());
    Add(root, "R");
    Add(child, "C");
    Add(grandChild, "G");
    // Drops the Awake and OnEnable entries that the three Add calls produced.
    journal->clear();

    root->SetActive(false);
    EXPECT_THAT(*journal, ElementsAre("R.OnDisable", "C.OnDisable", "G.OnDisable"));
    // The child keeps its own flag. Only the state combined with its parents turns false, which is
    // how it can come back when the root does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    journal->clear();

    // The child is already inactive through the root, so clearing its own flag notes nothing. It
    // does make the root's activation skip the child and the grandchild below it, leaving
    // R.OnEnable alone.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("R.OnEnable"));
    journal->clear();
    child->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("C.OnEnable", "G.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentRunsDisable) {
    auto inactive = GameObject::Create("P");
    inactive->SetActive(false);
    auto go = GameObject::Create("A");
    Add(go, "A");
    journal->clear();
    // SetParent works out the active state again under the new parent and runs the hooks for any
    // difference at once, just as SetActive does.
    go->transform().SetParent(&inactive->transform());
    EXPECT_THAT(*journal, ElementsAre("A.OnDisable"));
    journal->clear();
    go->transform().SetParent(nullptr);
    EXPECT_THAT(*journal, ElementsAre("A.OnEnable"));
}

TEST_F(LifecycleTest, DeactivationFromInsideAnEnableHookLeavesConsistentState) {
    auto parentObject = GameObject::Create("P");
    parentObject->SetActive(false);
    auto childObject = GameObject::Create("C");
    childObject->transform().SetParent(&parentObject->transform());
    Add(parentObject, "P");
    auto c = Add(childObject, "C");
    // Limits the hook to the first activation. Without it the second SetActive(true) below would
    // be undone from inside the hook as well.
    bool once = true;
    c->onHook = [&](const std::string& aHook) {
        if (aHook == "OnEnable" && std::exchange(once, false)) parentObject->SetActive(false);
    };
    // The child's OnEnable runs inside this call and switches the parent off again, so the disable
    // walk is nested in the enable walk. Each OnEnable is still paired with one OnDisable, and
    // both objects end inactive.
    parentObject->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable"));
    EXPECT_FALSE(parentObject->activeInHierarchy());
    EXPECT_FALSE(childObject->activeInHierarchy());
    journal->clear();
    parentObject->SetActive(true);
    Frame();
    // Only the first four entries matter here. Neither behaviour had started before, because both
    // were switched off again before any frame ran, so both Start calls fall in this frame.
    EXPECT_THAT(std::vector<std::string>(journal->begin(), journal->begin() + 4),
                ElementsAre("P.OnEnable", "C.OnEnable", "P.Start", "C.Start"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto go = GameObject::Create("A");
    auto a = Add(go, "A");
    auto b = Add(GameObject::Create("B"), "B");
    // Uses up the Start calls, so the next frame shows only the repeating hooks.
    Frame();
    journal->clear();
    // Destroy from inside B's Update: A still runs its LateUpdate this frame.
    b->onHook = [&](const std::string& aHook) {
        if (aHook == "Update") Object::Destroy(go);
    };
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                                      "B.LateUpdate", "A.OnDisable", "A.OnDestroy"));

    // Destroyed: none, yet safe to compare, hash and use as a key.
    Ref<Recorder> copy = a;
    // A ref to a destroyed object tests false and equals nullptr, yet it is not empty, since it
    // still refers to that object. Code that must tell "never set" from "destroyed" needs IsEmpty.
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a.IsEmpty());
    // The key goes in through one ref and is looked up through another, so both must hash and
    // compare alike after the destruction.
    std::unordered_map<Ref<Recorder>, int> map{{copy, 7}};
    EXPECT_EQ(map.at(a), 7);
    EXPECT_EQ(map.erase(a), 1u);
    // The two are the transform and the recorder.
    EXPECT_EQ(go->componentCount(), 2u); // components stay readable, but destroyed
    EXPECT_THROW(a->gameObject(), NullReferenceError);
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsChildrenAndComponents) {
    auto root = GameObject::Create("R");
    auto child = GameObject::Create("C");
    child->transform().SetParent(&root->transform());
    auto r = Add(root, "R");
    auto c = Add(child, "C");
    journal->clear();
    // Needs no frame. The whole tree is disabled first, parent before child, and only then do the
    // OnDestroy hooks run in the same order, so no object is torn down while another in the tree
    // is still enabled.
    Object::DestroyImmediate(root);
    EXPECT_THAT(*journal, ElementsAre("R.OnDisable", "C.OnDisable", "R.OnDestroy", "C.OnDestroy"));
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(c);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto go = GameObject::Create("A");
    auto a = Add(go, "A");
    journal->clear();
    Object::Destroy(a);
    // Destroying a component is deferred too, so lookups find it until the frame ends. Afterwards
    // the lookup gives an empty ref, not a destroyed one.
    EXPECT_EQ(go->GetComponent<Recorder>(), a);
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                      "A.OnDestroy"));
    EXPECT_FALSE(a);
    EXPECT_TRUE(go);
    EXPECT_TRUE(go->GetComponent<Recorder>().IsEmpty());
}

TEST_F(LifecycleTest, TransformCannotBeDestroyed) {
    auto go = GameObject::Create("A");
    // The call is refused with one logged error, and the transform stays alive.
    Object::DestroyImmediate(go->transform());
    EXPECT_TRUE(RefTo(go->transform()));
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndOthersGoOn) {
    auto a = Add(GameObject::Create("A"), "A");
    // The recorder notes the hook before it throws. Two frames give two errors, so a throwing
    // behaviour is neither disabled nor dropped from later passes.
    a->throwIn = "Update";
    auto b = Add(GameObject::Create("B"), "B");
    Frame();
    Frame();
    const auto errors = Messages(LogType::Error);
    // Stops the test here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("A failed in Update"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Update of A (Recorder)"));
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "B.LateUpdate"), 2);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "A.LateUpdate"), 2);
}

TEST_F(LifecycleTest, ThrowingAwakeStillEnablesAndOthersWake) {
    auto go = GameObject::Create("A");
    // Keeps Awake from running inside Add, so that throwIn can be set in time.
    go->SetActive(false);
    auto a = Add(go, "A");
    a->throwIn = "Awake";
    Add(go, "B");
    go->SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

TEST_F(LifecycleTest, CreationBatchDefersAwakeOrderedByExecutionOrder) {
    {
        // Hooks are held back until the batch goes out of scope at the closing brace. They then
        // run by ascending order across all objects: -100, 0, 5, although the components were
        // added as 5, 0, -100.
        CreationBatch batch;
        auto one = GameObject::Create("One");
        Add(one, "Late", 5);
        Add(one, "Plain");
        auto two = GameObject::Create("Two");
        Add(two, "Boot", -100);
        EXPECT_TRUE(journal->empty());
        EXPECT_TRUE(GameObject::Find("Two")); // every object exists before the first hook
    }
    EXPECT_THAT(*journal, ElementsAre("Boot.Awake", "Boot.OnEnable", "Plain.Awake", "Plain.OnEnable", "Late.Awake",
                                      "Late.OnEnable"));
    journal->clear();
    Frame();
    // The Start calls of the next frame keep the same order.
    EXPECT_THAT(std::vector<std::string>(journal->begin(), journal->begin() + 3),
                ElementsAre("Boot.Start", "Plain.Start", "Late.Start"));
}

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateForObjectsMadeDuringUpdate) {
    auto a = Add(GameObject::Create("A"), "A");
    Frame();
    journal->clear();
    // The Find check makes B only once; otherwise later frames would ask for another. B wakes at
    // once inside A's Update but gets no LateUpdate in that frame, because its Start waits for the
    // next one.
    a->onHook = [&](const std::string& aHook) {
        if (aHook == "Update" && !GameObject::Find("B")) Add(GameObject::Create("B"), "B");
    };
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"));
    journal->clear();
    Frame();
    EXPECT_THAT(*journal, ElementsAre("B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                      "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DisableDuringUpdateSkipsLaterBehaviourThisPass) {
    auto a = Add(GameObject::Create("A"), "A");
    auto b = Add(GameObject::Create("B"), "B");
    Frame();
    journal->clear();
    // A was created first and updates first, so B is disabled before its turn. B loses both its
    // Update and its LateUpdate in this frame.
    a->onHook = [&](const std::string& aHook) {
        if (aHook == "Update") b->setEnabled(false);
    };
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.OnDisable", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyImmediateOfSelfInsideUpdateIsSafe) {
    auto go = GameObject::Create("A");
    auto a = Add(go, "A");
    auto b = Add(GameObject::Create("B"), "B");
    Frame();
    journal->clear();
    GameObject* raw = go.Get(); // a Ref captured here would make a cycle through the component
    a->onHook = [raw](const std::string& aHook) {
        if (aHook == "Update") Object::DestroyImmediate(*raw);
    };
    // With the test's own refs gone, the object is destroyed while its recorder's Update is still
    // on the call stack. B must still get its turn in the same pass.
    a.Reset();
    go.Reset(); // only the scene holds it now
    Frame();
    EXPECT_THAT(*journal, ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "A.OnDisable", "A.OnDestroy",
                                      "B.Update", "B.LateUpdate"));
}

} // namespace
