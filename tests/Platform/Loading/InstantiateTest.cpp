/*
 * Builds object trees from one JSON template and checks the copies: their names, pose, internal
 * references and the order in which their lifecycle hooks run. The fixture writes the template
 * file and loads it once per test; Instantiate then makes new objects from it as often as the test
 * asks. Hook calls are read from the shared Journal, so a test clears it before a further step it
 * wants to watch. A refused call returns an empty reference and logs an error.
 */
#include "Platform/Serialization/DataTestTypes.h"

#include "Platform/Core/Time.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using DataTests::Journal;
using DataTests::Probe;
using ::testing::ElementsAre;

namespace {

class InstantiateTest : public DataTests::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Matches the 0.25 passed to RunFrame, so a frame spans exactly one fixed step.
        Time::setFixedDeltaTime(0.25f);
        // Root (active): a, b; children A (with A1), B (inactive, with B1), C (order -5).
        Write("Resources/T/tree.template.json", R"json({
          "name": "Tree (big)", "id": 1, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [
            {"type": "DataTests.Probe", "id": 10, "fields": {"label": "root.a", "target": {"ref": 5}, "peer": {"ref": 11},
                                                             "owner": {"ref": 1}, "pose": {"ref": 2}}},
            {"type": "DataTests.Probe", "id": 11, "fields": {"label": "root.b"}}
          ],
          "children": [
            {"name": "A", "id": 2, "position": [0, 0, 1],
             "components": [{"type": "DataTests.Probe", "fields": {"label": "A"}}],
             "children": [{"name": "A1", "components": [{"type": "DataTests.Probe", "fields": {"label": "A1"}}]}]},
            {"name": "B", "active": false,
             "components": [{"type": "DataTests.Probe", "fields": {"label": "B"}}],
             "children": [{"name": "B1", "components": [{"type": "DataTests.Probe", "fields": {"label": "B1"}}]}]},
            {"name": "C", "id": 5,
             "components": [{"type": "DataTests.Probe", "fields": {"label": "C", "order": -5}},
                            {"type": "DataTests.Probe", "enabled": false, "fields": {"label": "C.off"}}]}
          ]})json");
        // The path is relative to Resources/ and leaves out the ".template.json" ending.
        tree = Resources::LoadTemplate("T/tree");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // template without checking it again.
        ASSERT_TRUE(tree) << Errors();
    }
    // Shared by the copies a test makes. Its own name is "tree", from the file, and not the name
    // of its root object.
    Ref<Template> tree;
};

TEST_F(InstantiateTest, TheCopyKeepsTheTemplateRootsExactName) {
    // The parentheses in the root's name survive, and neither the first nor the second copy gets a
    // suffix.
    auto first = Instantiate(tree);
    auto second = Instantiate(tree);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Tree (big)");
    EXPECT_EQ(second->name(), "Tree (big)");
    EXPECT_NE(first, second);
    EXPECT_EQ(tree->name(), "tree");
}

TEST_F(InstantiateTest, CreationHooksRunAfterTheWholeTreeOnActiveObjectsInOrder) {
    // root.a refers to C by id 5 and finds it, already parented, during its own Awake; this works
    // only if hooks wait until the whole tree exists. C.off sits on the same object as C but has
    // no order of its own, so it takes its depth-first place at the end.
    auto copy = Instantiate(tree);
    ASSERT_TRUE(copy);
    // C first (lower ExecutionOrder), then root first and depth-first; B's branch is inactive;
    // a disabled behaviour wakes without being enabled.
    EXPECT_THAT(Journal(), ElementsAre("C.Awake", "C.OnEnable", "root.a.Awake", "root.a sees C under Tree (big)",
                                       "root.a.OnEnable", "root.b.Awake", "root.b.OnEnable", "A.Awake", "A.OnEnable",
                                       "A1.Awake", "A1.OnEnable", "C.off.Awake"));
    Journal().clear();
    // Start is left to the next frame and follows the same order. C.off is disabled and B's branch
    // inactive, so neither gets a Start.
    PlayerLoop::RunFrame(0.25);
    EXPECT_THAT(Journal(), ElementsAre("C.Start", "root.a.Start", "root.b.Start", "A.Start", "A1.Start"));
    Journal().clear();
    // Activation runs the delayed Awake and OnEnable inside the call, with no frame needed. B1
    // follows because only its parent held it back.
    copy->transform().Find("B")->gameObject().SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable"));
}

TEST_F(InstantiateTest, ReferencesPointIntoTheirOwnCopy) {
    // With two copies alive, a reference bound to the other copy would fail the comparisons below.
    auto first = Instantiate(tree);
    auto second = Instantiate(tree);
    for (const auto& copy : {first, second}) {
        auto probes = copy->GetComponents<Probe>();
        // The order of the probes is that of the file: index 0 is id 10, index 1 is id 11, its
        // peer.
        ASSERT_EQ(probes.size(), 2u);
        const Probe& a = *probes[0];
        EXPECT_EQ(a.target, Ref<GameObject>(RefTo(copy->transform().Find("C")->gameObject())));
        EXPECT_EQ(a.peer, probes[1]);
        EXPECT_EQ(a.owner.Lock(), copy);
        EXPECT_EQ(a.pose, RefTo(*copy->transform().Find("A"))); // an object's id for a Transform field
    }
}

TEST_F(InstantiateTest, PoseWithoutAndWithAParent) {
    auto plain = Instantiate(tree);
    EXPECT_EQ(plain->transform().position(), Vector3(1, 2, 3));
    // Compared with a tolerance, because a rotation made from Euler angles goes through rounded
    // float math.
    EXPECT_TRUE(QuaternionMath::ApproxEqual(plain->transform().rotation(), QuaternionMath::Euler(0, 90, 0)));
    EXPECT_EQ(plain->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(plain->transform().Find("A")->localPosition(), Vector3(0, 0, 1));

    // A given position and rotation replace those of the template's root instead of adding to
    // them.
    auto placed = Instantiate(tree, Vector3(5, 0, 0), QuaternionMath::Identity());
    EXPECT_EQ(placed->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(placed->transform().rotation(), QuaternionMath::Identity());

    auto parent = GameObject::Create("Parent");
    parent->transform().setPosition(Vector3(10, 0, 0));
    // Takes sibling index 0, so the copies added below get 1 and 2.
    GameObject::Create("Existing")->transform().SetParent(&parent->transform());
    // The template's pose is taken as local to the parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3) in
    // the world.
    auto local = Instantiate(tree, parent->transform());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    EXPECT_EQ(local->transform().GetSiblingIndex(), 1u); // the last child
    EXPECT_EQ(local->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(local->transform().position(), Vector3(11, 2, 3));

    // With true the template's pose is kept in world space, which under a parent at x = 10 means a
    // local x of -9.
    auto world = Instantiate(tree, parent->transform(), true);
    EXPECT_EQ(world->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(world->transform().GetSiblingIndex(), 2u);

    // A given position is a world position even with a parent: (0, 1, 0), not (10, 1, 0).
    auto both = Instantiate(tree, Vector3(0, 1, 0), QuaternionMath::Identity(), parent->transform());
    EXPECT_EQ(both->transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(both->scene(), parent->scene());
}

TEST_F(InstantiateTest, UnderAnInactiveParentHooksWaitForActivation) {
    auto parent = GameObject::Create("Hidden");
    parent->SetActive(false);
    auto copy = Instantiate(tree, parent->transform());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true); // an activation wakes in hierarchy order
    EXPECT_EQ(Journal().front(), "root.a.Awake");
    // As many lines as in the creation test, so the wait loses no hook, and B's branch is still
    // silent.
    EXPECT_EQ(Journal().size(), 12u);
}

TEST_F(InstantiateTest, RefusedInputsLogAndMakeNothing) {
    EXPECT_FALSE(Instantiate(Ref<Template>()));
    auto parent = GameObject::Create("Gone");
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(Instantiate(tree, parent->transform()));
    // One error per refused call: the null template and the destroyed parent. The empty Journal
    // shows that no probe woke before the refusal.
    EXPECT_EQ(Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(Journal().empty());
}

} // namespace
