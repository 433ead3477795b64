/*
 * These tests check which entities the engine adds or removes when it is given a part of the scene
 * tree, and in what order. SetUp builds one fixed tree, and event handlers on each entity write
 * its name into the added and removed lists, so the order of a walk can be compared as a list of
 * names. Walks that start from a name or a transform skip inactive children, while AddEntity with
 * its children flag set ignores activity.
 */
#include "EntityTestKit.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Hivekit::Core;
using namespace EntityTestKit;

// Stage*
//   A*
//     A1*
//     A2        (no entity)
//       A2a*
//   B*          (inactive)
//     B1*
//   C*
// (* carries an entity)
class KivHierarchyTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Parents must be made before their children, because Make looks the parent up in the
        // objects map.
        Make("Stage", "", true);
        Make("A", "Stage", true);
        Make("A1", "A", true);
        Make("A2", "A", false);
        Make("A2a", "A2", true);
        Make("B", "Stage", true);
        Make("B1", "B", true);
        Make("C", "Stage", true);
        // Only B itself is switched off. B1 keeps its own active flag, which matters for the test
        // that starts its walk at B.
        objects["B"]->SetActive(false);
    }

    void Make(const std::string& aName, const std::string& aParent, bool aEntity) {
        auto object = Platform::GameObject::Create(aName);
        if (!aParent.empty()) object->transform().SetParent(&objects[aParent]->transform());
        objects[aName] = object;
        // The object is already placed in the tree at this point, so A2 exists as a plain link
        // between A and A2a without an entity.
        if (!aEntity) return;
        auto entity = object->AddComponent<KivEntity>();
        object->AddComponent<Prop>();
        entities[aName] = entity;
        entity->EventAddedToEngine.Add([this, aName](KivEntity&) { added.push_back(aName); });
        entity->EventRemovedFromEngine.Add([this, aName](KivEntity&) { removed.push_back(aName); });
    }

    // Returns names in the map's alphabetical order, not in the order of adding, and reads the
    // current flag instead of the recorded events.
    std::vector<std::string> Added() const {
        std::vector<std::string> out;
        for (const auto& [name, entity] : entities)
            if (entity->IsAddedToEngine()) out.push_back(name);
        return out;
    }

    std::map<std::string, Ref<Platform::GameObject>> objects;
    std::map<std::string, Ref<KivEntity>> entities;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

TEST_F(KivHierarchyTest, AddWalksDepthFirstParentFirstAndSkipsInactiveSubtrees) {
    KivEngine::AddEntitiesFromHierarchy("Stage");
    // A2a is reached through A2, which has no entity, so a missing entity does not stop the walk.
    // B is inactive, and B1 is left out along with it.
    EXPECT_EQ(added, (std::vector<std::string>{"Stage", "A", "A1", "A2a", "C"}));
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    ASSERT_EQ(nodes->Count(), 5);
    // Nodes follow the order of the walk: Stage 0, A 1, A1 2, A2a 3, C 4.
    EXPECT_TRUE((*nodes)[3].Entity == entities["A2a"]);
}

TEST_F(KivHierarchyTest, AnInactiveRootGivenAsATransformStillHasItsOwnEntityAdded) {
    KivEngine::AddEntitiesFromHierarchy(objects["B"]->transform());
    // The active check applies to children and not to the given root. B1 passes it because its own
    // flag is still on, even though its parent is inactive.
    EXPECT_EQ(added, (std::vector<std::string>{"B", "B1"}));
}

TEST_F(KivHierarchyTest, AMissingNameAssertsWithTheBreakFlagAndChangesNothing) {
    const auto breaks = Platform::Debug::BreakCount();
    // The name is a prefix of "Stage", so this also shows that a partial match does not count.
    KivEngine::AddEntitiesFromHierarchy("Stag");
    EXPECT_EQ(Platform::Debug::BreakCount(), breaks + 1);
    // Inactive objects are not found by name either.
    KivEngine::AddEntitiesFromHierarchy("B");
    EXPECT_EQ(Platform::Debug::BreakCount(), breaks + 2);
    KivEngine::RemoveEntitiesFromHierarchy("Nowhere");
    EXPECT_EQ(Platform::Debug::BreakCount(), breaks + 3);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(logs.empty()) << "the assertion logs nothing";
}

TEST_F(KivHierarchyTest, RemoveTakesTheSameWalkSoADeactivatedEntityStaysAdded) {
    KivEngine::AddEntitiesFromHierarchy("Stage");
    // Removal skips inactive subtrees just as adding does, so switching A off hides A, A1 and A2a
    // from it, and they keep both their flag and their nodes.
    objects["A"]->SetActive(false);
    KivEngine::RemoveEntitiesFromHierarchy("Stage");
    EXPECT_EQ(removed, (std::vector<std::string>{"Stage", "C"}));
    EXPECT_EQ(Added(), (std::vector<std::string>{"A", "A1", "A2a"}));
    EXPECT_EQ(KivEngine::GetNodes<KivNode<Prop>>()->Count(), 3);
}

TEST_F(KivHierarchyTest, AddEntityWithChildrenTakesEveryDescendantActiveOrNot) {
    KivEngine::AddEntity(*objects["Stage"], true);
    // B and B1 appear although B is inactive, and the order is still parent first and depth first.
    EXPECT_EQ(added, (std::vector<std::string>{"Stage", "A", "A1", "A2a", "B", "B1", "C"}));

    added.clear();
    // Without the flag only the given object's entity is added. A is in the engine already, yet
    // its event is raised again.
    KivEngine::AddEntity(objects["A"]->transform(), false);
    EXPECT_EQ(added, (std::vector<std::string>{"A"}));
}

} // namespace
