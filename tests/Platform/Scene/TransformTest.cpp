/*
 * Checks the transform's conventions for axes and angles, its conversions between local and world
 * space, its hierarchy operations, and the way a change reaches the transforms below. The first
 * tests use a parent that is moved, turned and scaled, so that a missing or misordered step gives
 * a wrong number. The later ones build chains of three and change the root after various reads,
 * because world values are cached and change marks are not set again until something has looked at
 * them. A read placed between two changes is therefore part of what is tested.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Platform;

namespace {

// The tolerance is absolute, which suits the small coordinates used here.
void ExpectNear(const glm::vec3& aActual, const glm::vec3& aExpected) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-5f);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-5f);
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-5f);
}

// Takes +Z to +X and +X to -Z. The worked numbers in the tests below follow from these two.
glm::quat Yaw90() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }

class TransformTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        parent = GameObject::Create("Parent");
        child = GameObject::Create("Child");
        // Parent at (10, 0, 0), turned 90 degrees about +Y, scaled by 2.
        parent->transform().setPosition({10, 0, 0});
        parent->transform().setRotation(Yaw90());
        // The scale is uniform, so turned children keep a plain lossy scale such as (2, 2, 2). The
        // child is left without a parent, and tests attach it as they need.
        parent->transform().setLocalScale({2, 2, 2});
    }
    Ref<GameObject> parent;
    Ref<GameObject> child;
};

TEST_F(TransformTest, AxesAreLeftHandedYUpZForward) {
    auto& t = child->transform();
    ExpectNear(t.forward(), {0, 0, 1});
    t.setRotation(Yaw90());
    // Turning 90 degrees about +Y takes +Z forward to +X (left-handed, clockwise seen from above).
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesAndLookAtUseTheEngineConventions) {
    auto& c = child->transform();
    c.setEulerAngles({0, 90, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.eulerAngles(), {0, 90, 0});
    c.SetParent(&parent->transform());
    // The local turn is the world turn with the parent's removed: 90 minus 90 degrees about Y.
    ExpectNear(c.localEulerAngles(), {0, 0, 0}); // the parent carries the same turn
    // The setter takes a world position even though the child now has a parent. The target below
    // is then 5 units straight along -Z.
    c.setPosition({10, 0, 0});
    c.LookAt(glm::vec3(10, 0, -5));
    ExpectNear(c.forward(), {0, 0, -1});
    const glm::quat before = c.rotation();
    c.LookAt(c.position()); // no direction: unchanged
    // Compared exactly, since a refused LookAt must not touch the rotation at all.
    EXPECT_EQ(c.rotation(), before);
}

TEST_F(TransformTest, PointsGoThroughParentPoseAndBack) {
    auto& p = parent->transform();
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    ExpectNear(p.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only turned, so its length stays 1. A vector, further down, is turned and
    // scaled to length 2, and neither takes the parent's position.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    const glm::vec3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}};
    for (const auto& s : samples) ExpectNear(p.InverseTransformPoint(p.TransformPoint(s)), s);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto& c = child->transform();
    c.setPosition({10, 0, 4});
    c.SetParent(&parent->transform()); // keep world
    ExpectNear(c.position(), {10, 0, 4});
    // The offset from the parent is (0, 0, 4). Undoing the turn gives (-4, 0, 0), and halving it
    // for the parent's scale gives (-2, 0, 0).
    ExpectNear(c.localPosition(), {-2, 0, 0});
    ExpectNear(c.lossyScale(), {1, 1, 1});
    // World scale 1 under a parent of scale 2 needs a local scale of one half.
    ExpectNear(c.localScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(c.forward(), {0, 0, 1});

    // The local position is now read as a world position. The local turn and the half scale stay
    // as well, which is why all three are set anew before the next attachment.
    c.SetParent(nullptr, false); // keep local
    ExpectNear(c.position(), {-2, 0, 0});

    c.setLocalPosition({0, 0, 1});
    c.setLocalScale({1, 1, 1});
    c.setLocalRotation(glm::identity<glm::quat>());
    c.SetParent(&parent->transform(), false);
    ExpectNear(c.localPosition(), {0, 0, 1});
    // The same sum as for TransformPoint above, because the kept local position is (0, 0, 1).
    ExpectNear(c.position(), {12, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ChildrenAreAppendedLastAndFoundByName) {
    auto& p = parent->transform();
    auto second = GameObject::Create("Second");
    child->transform().SetParent(&p);
    second->transform().SetParent(&p);
    ASSERT_EQ(p.childCount(), 2u);
    EXPECT_EQ(&p.GetChild(0), &child->transform());
    EXPECT_EQ(&p.GetChild(1), &second->transform());
    // An index equal to the count is already out of range and throws, while a name that is not
    // found gives a null pointer.
    EXPECT_THROW(p.GetChild(2), std::out_of_range);
    EXPECT_EQ(p.Find("Second"), &second->transform());
    EXPECT_EQ(p.Find("Nope"), nullptr);
    auto deep = GameObject::Create("Deep");
    deep->transform().SetParent(&second->transform());
    // A slash steps down one level.
    EXPECT_EQ(p.Find("Second/Deep"), &deep->transform());

    // Moving the second child to the front pushes the first one to index 1.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0u);
    EXPECT_EQ(&p.GetChild(1), &child->transform());

    // Re-parenting moves the child to the end of its new parent.
    child->transform().SetParent(&second->transform());
    // Deep was already there at index 0, so the moved child lands at index 1.
    EXPECT_EQ(second->transform().childCount(), 2u);
    EXPECT_EQ(&second->transform().GetChild(1), &child->transform());
}

TEST_F(TransformTest, CyclesAreRefused) {
    child->transform().SetParent(&parent->transform());
    // The parent would become a child of its own child. The call is refused, the parent stays a
    // root, and one error is logged.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
}

TEST_F(TransformTest, ChangesStampTheTransformAndItsChildren) {
    child->transform().SetParent(&parent->transform());
    auto& c = child->transform();
    // Attaching the child has changed it, so the flag is cleared to let only the parent's move set
    // it again.
    c.setHasChanged(false);
    const auto before = c.changeStamp();
    parent->transform().setPosition({0, 1, 0});
    EXPECT_TRUE(c.hasChanged());
    EXPECT_GT(c.changeStamp(), before);
    // Stamps come from one shared counter and are handed out parent first, so the only child gets
    // the number right after its parent's, which is also the latest of all.
    EXPECT_EQ(parent->transform().changeStamp() + 1, c.changeStamp());
    EXPECT_EQ(Transform::LatestChangeStamp(), c.changeStamp());
    ExpectNear(c.position(), parent->transform().TransformPoint(c.localPosition())); // world cache refreshed
}

// The world rotation is made on its first read, apart from the world matrix: whichever of the
// two is read first, and whatever was read before a parent's change, the rotation and the scale
// read afterwards follow every parent as it is now.
TEST_F(TransformTest, WorldRotationFollowsParentsWhateverWasReadBefore) {
    auto grandchild = GameObject::Create("Grandchild");
    // Keeping local values leaves the local scale at 1, so the leaf's world scale is the parent's
    // 2. Keeping the world pose would have made it 1.
    child->transform().SetParent(&parent->transform(), false);
    grandchild->transform().SetParent(&child->transform(), false);
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    child->transform().setLocalRotation(tilt);
    grandchild->transform().setLocalRotation(roll);
    struct Case {
        const char* name;
        void (*look)(const Transform& aLeaf);
    };
    const Case cases[] = {
        {"nothing read", [](const Transform&) {}},
        {"only the matrix read", [](const Transform& aLeaf) { (void)aLeaf.localToWorldMatrix(); }},
        {"the rotation read", [](const Transform& aLeaf) { (void)aLeaf.rotation(); }},
        {"the scale read", [](const Transform& aLeaf) { (void)aLeaf.lossyScale(); }},
    };
    Transform& leaf = grandchild->transform();
    // Each case turns the parent to another angle (10, 35, 60, 85 degrees), so a rotation left
    // over from the case before cannot pass.
    float angle = 10.0f;
    for (const Case& c : cases) {
        c.look(leaf);
        const glm::quat turn = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
        angle += 25.0f;
        parent->transform().setRotation(turn);
        (void)leaf.localToWorldMatrix(); // the matrix alone first, then the rotation
        // Parents multiply from the left: the leaf's own roll applies first, then the tilt, then
        // the root's turn.
        const glm::quat expected = turn * tilt * roll;
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(leaf.rotation(), expected)), 1.0f, 1e-5f) << c.name;
        ExpectNear(leaf.lossyScale(), {2, 2, 2});
        ExpectNear(leaf.forward(), expected * glm::vec3(0, 0, 1));
        // The transform in the middle was not looked at by the case, and it must follow the root
        // too.
        ExpectNear(child->transform().up(), turn * tilt * glm::vec3(0, 1, 0));
    }
}

// A change does not walk again into a subtree an earlier change has marked while no one looked
// at it, yet whatever looked at a transform in between sees the next change of a parent.
class ChangeMarkTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Build();
    }
    // Root > Mid > Leaf, the leaf watched by the physics and off its changed list.
    void Build() {
        root = GameObject::Create("Root");
        mid = GameObject::Create("Mid");
        leaf = GameObject::Create("Leaf");
        mid->transform().SetParent(&root->transform());
        leaf->transform().SetParent(&mid->transform());
        leaf->transform().setLocalPosition({0, 0, 1});
        // Only now does the leaf have a watcher; the clearing comes last so that counts in the
        // tests start from zero.
        leaf->transform().AddWatcher(Transform::Watcher::Physics);
        Transform::ClearChangedWatched(Transform::Watcher::Physics);
    }
    // Counts the entries instead of searching for one, so a transform listed twice is noticed.
    static std::size_t Listed(const Transform& aTransform) {
        const auto& list = Transform::ChangedWatched(Transform::Watcher::Physics);
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), &aTransform));
    }
    Ref<GameObject> root;
    Ref<GameObject> mid;
    Ref<GameObject> leaf;
};

TEST_F(ChangeMarkTest, RepeatedChangesKeepOneListingAndTheLatestPose) {
    Transform& r = root->transform();
    Transform& l = leaf->transform();
    const std::uint64_t latest = Transform::LatestChangeStamp();
    r.setPosition({1, 0, 0});
    r.setPosition({2, 0, 0});
    r.setLocalScale({3, 3, 3});
    // Three changes must use at least three stamps, even when the later ones do not walk down to
    // the leaf again.
    EXPECT_GT(Transform::LatestChangeStamp(), latest + 2) << "every change is a new stamp";
    EXPECT_EQ(Listed(l), 1u);
    EXPECT_TRUE(l.hasChanged());
    EXPECT_GT(l.changeStamp(), latest);
    // The leaf's local (0, 0, 1) is scaled by 3 and moved by the last position, (2, 0, 0). Mid
    // adds nothing.
    ExpectNear(l.position(), {2, 0, 3});
}

TEST_F(ChangeMarkTest, WhatLooksAtATransformSeesTheNextChangeOfAParent) {
    struct Case {
        const char* name;
        // Looks at the leaf after a first change of the root; the second change must reach it.
        void (*look)(Transform& aLeaf, std::uint64_t& aStamp);
        bool (*reached)(Transform& aLeaf, std::uint64_t aStamp);
    };
    // Each look uses up one kind of mark, and its partner checks the matching sign that the second
    // change arrived.
    const Case cases[] = {
        {"its stamp read (a pose written back and synced)",
         [](Transform& aLeaf, std::uint64_t& aStamp) {
             // Writing the pose gives the leaf a new stamp of its own, and reading it back is what
             // a synchronising caller would remember. The root's next move must make that
             // remembered stamp out of date.
             aLeaf.SetPositionAndRotation({0, 0, 5}, glm::identity<glm::quat>());
             aStamp = aLeaf.changeStamp();
         },
         [](Transform& aLeaf, std::uint64_t aStamp) { return aLeaf.changeStamp() != aStamp; }},
        {"its world pose read",
         [](Transform& aLeaf, std::uint64_t&) { (void)aLeaf.position(); },
         [](Transform& aLeaf, std::uint64_t) {
             const glm::vec3 p = aLeaf.position();
             // The root ends at x = 7 and the leaf has no x offset of its own. A stale pose would
             // still give 1, from the first move.
             return std::abs(p.x - 7.0f) < 1e-5f;
         }},
        {"its changed flag cleared",
         [](Transform& aLeaf, std::uint64_t&) { aLeaf.setHasChanged(false); },
         [](Transform& aLeaf, std::uint64_t) { return aLeaf.hasChanged(); }},
        {"its changed list cleared",
         [](Transform&, std::uint64_t&) { Transform::ClearChangedWatched(Transform::Watcher::Physics); },
         [](Transform& aLeaf, std::uint64_t) { return Listed(aLeaf) == 1u; }},
        {"a second watcher kind added",
         [](Transform& aLeaf, std::uint64_t&) { aLeaf.AddWatcher(Transform::Watcher::Rendering); },
         [](Transform& aLeaf, std::uint64_t) {
             // The leaf was marked before this kind began to watch, so it must not be taken as
             // already listed here.
             const auto& list = Transform::ChangedWatched(Transform::Watcher::Rendering);
             return std::count(list.begin(), list.end(), &aLeaf) == 1;
         }},
    };
    for (const Case& c : cases) {
        // Builds a new tree for each case, so that marks and reads from the one before have no
        // influence.
        ResetContext();
        Build();
        // Marks the whole chain. The second move below would find the leaf still marked if the
        // look in between did not count.
        root->transform().setPosition({1, 0, 0});
        std::uint64_t stamp = 0;
        c.look(leaf->transform(), stamp);
        root->transform().setPosition({7, 0, 0});
        EXPECT_TRUE(c.reached(leaf->transform(), stamp)) << c.name;
    }
}

TEST_F(ChangeMarkTest, AChildAddedUnderAMarkedParentIsMarkedByTheNextChange) {
    root->transform().setPosition({1, 0, 0});
    const auto late = GameObject::Create("Late");
    // Mid still carries its mark from the first move when the newcomer arrives unmarked below it.
    // The next change must walk past Mid to reach it.
    late->transform().SetParent(&mid->transform(), false);
    // Clearing the flag and reading the stamp after attaching means that only the root's second
    // move can alter them.
    late->transform().setHasChanged(false);
    const std::uint64_t stamp = late->transform().changeStamp();
    root->transform().setPosition({4, 0, 0});
    EXPECT_TRUE(late->transform().hasChanged());
    EXPECT_NE(late->transform().changeStamp(), stamp);
    // The local position was kept at zero, so the newcomer sits exactly where the root is.
    ExpectNear(late->transform().position(), {4, 0, 0});
}

} // namespace
