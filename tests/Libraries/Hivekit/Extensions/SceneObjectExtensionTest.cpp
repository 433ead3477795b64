/*
 * Checks searches up and down a chain of three scene objects, whose last object is inactive. Two
 * questions decide each result: whether the object's own tag or component counts, and whether
 * inactive objects are looked at. The last test uses an object of its own to follow the creation
 * hooks of a component that starts out dormant.
 */
#include "Libraries/Hivekit/Extensions/ComponentExtension.h"
#include "Libraries/Hivekit/Extensions/SceneObjectExtension.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace SOE = Hivekit::Extensions::SceneObjectExtension;
using Platform::GameObject;
using Platform::Ref;

class Marker : public Platform::Behaviour {};
// Put on no object, so a search for it has to climb past the root and fail.
class Other : public Platform::Behaviour {};

// root (tag "Player", Marker) -> child (Marker) -> grandchild (inactive, Marker)
class SceneObjectExtensionTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        root = GameObject::Create("Root");
        root->setTag("Player");
        rootMarker = root->AddComponent<Marker>();
        child = GameObject::Create("Child");
        child->transform().SetParent(&root->transform());
        childMarker = child->AddComponent<Marker>();
        grandchild = GameObject::Create("Grandchild");
        grandchild->transform().SetParent(&child->transform());
        grandchildMarker = grandchild->AddComponent<Marker>();
        // Deactivated only after its Marker was added, and the two objects above it stay active.
        // The lookups below depend on this difference.
        grandchild->SetActive(false);
    }

    Ref<GameObject> root, child, grandchild;
    Ref<Marker> rootMarker, childMarker, grandchildMarker;
};

TEST_F(SceneObjectExtensionTest, TagAndComponentAncestry) {
    EXPECT_TRUE(SOE::IsChildOfTag(*grandchild, "Player"));
    // The root carries the tag itself but has no parent, so only the HasOr form finds it.
    EXPECT_FALSE(SOE::IsChildOfTag(*root, "Player"));
    EXPECT_TRUE(SOE::HasOrIsChildOfTag(*root, "Player"));
    EXPECT_FALSE(SOE::HasOrIsChildOfTag(*child, "Enemy"));
    EXPECT_FALSE(SOE::IsChildOfComponent<Marker>(*root));
    EXPECT_TRUE(SOE::HasOrIsChildOfComponent<Marker>(*root));
    EXPECT_TRUE(SOE::IsChildOfComponent<Marker>(*grandchild));
    EXPECT_FALSE(SOE::HasOrIsChildOfComponent<Other>(*grandchild));
}

TEST_F(SceneObjectExtensionTest, ParentLookupSkipsInactiveObjectsUnlessAsked) {
    // The search starts at the object itself. The grandchild is inactive, so its own Marker is
    // passed over and the child's is found; with true it finds its own.
    EXPECT_EQ(SOE::GetComponentInParentExtended<Marker>(*grandchild), childMarker);
    EXPECT_EQ(SOE::GetComponentInParentExtended<Marker>(*grandchild, true), grandchildMarker);
    EXPECT_EQ(Hivekit::Extensions::ComponentExtension::GetComponentInParentExtended<Marker>(*grandchildMarker),
              childMarker);
}

TEST_F(SceneObjectExtensionTest, OnlyInChildrenLeavesOutTheObjectsOwn) {
    EXPECT_EQ(SOE::GetOnlyComponentInChildren<Marker>(*root), childMarker);
    // The child's own Marker does not count and its only descendant is inactive, so nothing is
    // left.
    EXPECT_TRUE(SOE::GetOnlyComponentInChildren<Marker>(*child).IsEmpty());
    EXPECT_EQ(SOE::GetOnlyComponentInChildren<Marker>(*child, true), grandchildMarker);
    // Results come parent before child, and the root's own Marker is absent.
    EXPECT_EQ(SOE::GetOnlyComponentsInChildren<Marker>(*root, true),
              (std::vector<Ref<Marker>>{childMarker, grandchildMarker}));
    EXPECT_EQ(SOE::GetOnlyComponentsInChildren<Marker>(*root), (std::vector<Ref<Marker>>{childMarker}));
}

TEST_F(SceneObjectExtensionTest, AwakeAndDeactivateRunsTheCreationHooks) {
    auto object = GameObject::Create("Dormant");
    // Must come before AddComponent: on an active object the component would wake at once.
    object->SetActive(false);
    auto marker = object->AddComponent<Marker>();
    EXPECT_FALSE(marker->awoken());
    // Waking needs the object to be active, so the call leaves a lasting mark on the component
    // while the object ends inactive again.
    SOE::AwakeAndDeactivate(*object);
    EXPECT_TRUE(marker->awoken());
    EXPECT_FALSE(object->activeSelf());
}

} // namespace
