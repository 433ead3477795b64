/*
 * Checks that an entity finds, adds and removes the components of its scene object by type and
 * reports changes through two events. A lookup goes by what a component really is, so a base class
 * or an interface finds a derived one, and the earliest added match wins. Removal raises its event
 * at once, but the component stays alive until the frame ends, so tests run a frame before they
 * expect it to be gone.
 */
#include "EntityTestKit.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Object.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <typeindex>
#include <utility>
#include <vector>

namespace {

using namespace Hivekit::Core;
using namespace EntityTestKit;

class KivEntityTest : public TestSupport::StaticsFixture {
protected:
    // Every component event of the entity as (added?, type).
    void Record(KivEntity& aEntity) {
        // Both handlers fill senders and changes together, so entries with the same index belong
        // to one event.
        aEntity.EventComponentAdded.Add([this](KivEntity& aSender, std::type_index aType) {
            senders.push_back(&aSender);
            changes.emplace_back(true, aType);
        });
        aEntity.EventComponentRemoved.Add([this](KivEntity& aSender, std::type_index aType) {
            senders.push_back(&aSender);
            changes.emplace_back(false, aType);
        });
    }
    std::vector<const KivEntity*> senders;
    std::vector<std::pair<bool, std::type_index>> changes;
};

TEST_F(KivEntityTest, HasAndGetFindTheFirstComponentByClassBaseOrInterface) {
    auto entity = MakeEntity<FastMover, Pickable, Mover>();
    EXPECT_TRUE(entity->Has<Mover>());
    EXPECT_TRUE(entity->Has<IPickable>());
    EXPECT_FALSE(entity->Has<Prop>());
    // The first component that is a Mover is the FastMover, added before the plain Mover.
    EXPECT_TRUE(entity->Get<Mover>() == entity->Get<FastMover>());
    // The 3 comes from Pickable, so the call really reaches the component through the interface.
    EXPECT_EQ(entity->Get<IPickable>()->Weight(), 3);
    EXPECT_TRUE(entity->Get<Prop>() == nullptr);
    EXPECT_TRUE(entity->Get<KivEntity>() == entity);
}

TEST_F(KivEntityTest, AddRaisesComponentAddedWithTheAddedClass) {
    auto entity = MakeEntity<>();
    // Recording starts once the entity is built, so the components it was made with do not show up
    // in changes.
    Record(*entity);
    auto prop = entity->Add<Prop>();
    ASSERT_TRUE(prop);
    EXPECT_TRUE(entity->Get<Prop>() == prop);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].first);
    EXPECT_EQ(changes[0].second, std::type_index(typeid(Prop)));
    EXPECT_EQ(senders[0], entity.Get());
}

TEST_F(KivEntityTest, RemoveDestroysAtTheEndOfTheFrameAndReportsTheComponentsOwnClass) {
    auto entity = MakeEntity<FastMover>();
    Record(*entity);
    // Removed through a base-class reference: the event still carries FastMover.
    Ref<Mover> mover = entity->Get<Mover>();
    auto returned = entity->Remove(mover);
    EXPECT_TRUE(returned == mover);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].first);
    EXPECT_EQ(changes[0].second, std::type_index(typeid(FastMover)));
    EXPECT_TRUE(mover) << "a destroy waits for the end of the frame";
    // The pending destroy is carried out in this frame, after which the reference compares equal
    // to null.
    Platform::PlayerLoop::RunFrame(0.25);
    EXPECT_TRUE(mover == nullptr);
    EXPECT_FALSE(entity->Has<Mover>());
}

TEST_F(KivEntityTest, RemoveOfTypeTakesTheFirstMatchAndRemovesNothingWhenThereIsNone) {
    auto entity = MakeEntity<Pickable>();
    Record(*entity);
    auto removed = entity->Remove<IPickable>();
    // The removed component can still be found here, because no frame has run since the removal.
    EXPECT_TRUE(removed == entity->Get<Pickable>());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, std::type_index(typeid(Pickable)));

    auto none = entity->Remove<Prop>();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(changes.size(), 1u) << "nothing to remove raises nothing";
}

TEST_F(KivEntityTest, TransformAccessorsReadAndWriteTheWorldPose) {
    auto entity = MakeEntity<>();
    auto parent = Platform::GameObject::Create("Parent");
    parent->transform().setPosition({1.0f, 0.0f, 0.0f});
    entity->transform().SetParent(&parent->transform());
    // Compares addresses: both accessors must lead to the same transform, not to equal ones.
    EXPECT_EQ(&entity->Transform(), &entity->transform());
    entity->SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(entity->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The parent sits at x = 1 with no turn or scale set, so the local position is (1, 2, 3) less
    // (1, 0, 0), which is (0, 2, 3).
    EXPECT_EQ(entity->transform().localPosition(), glm::vec3(0.0f, 2.0f, 3.0f));
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    entity->SetRotation(turn);
    // The dot product of two unit quaternions is 1 when they are equal, and the tolerance allows
    // for rounding. A result of -1 would mean the same turn with all signs flipped and would fail
    // here.
    EXPECT_NEAR(glm::dot(entity->Rotation(), turn), 1.0f, 1e-6f);
}

TEST_F(KivEntityTest, AnEntityWhoseObjectIsDestroyedHasNoComponents) {
    auto entity = MakeEntity<Prop>();
    Platform::Object::Destroy(entity->gameObjectRef());
    // Needed because Destroy takes effect at the end of the frame.
    Platform::PlayerLoop::RunFrame(0.25);
    EXPECT_TRUE(entity == nullptr);
    // The reference compares equal to null but can still be called through, so the lookups must
    // cope with a destroyed object and report nothing, even for the entity's own class.
    EXPECT_FALSE(entity->Has<Prop>());
    EXPECT_TRUE(entity->Get<KivEntity>().IsEmpty());
}

} // namespace
