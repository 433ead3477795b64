// The search hands free collector slots the nearest props that fit, built in code: a creature
// at the origin with a collector (no tentacles) and props as entities.
#include "Support/StaticsFixture.h"

#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Systems/FindPickableSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using Hivekit::Core::KivEngine;
using Platform::Ref;
using Platform::Vector3;

namespace {

class SearchTest : public TestSupport::StaticsFixture {
protected:
    // The creature at the origin; its model faces +Z. Built inactive so the collector is
    // created with its settings.
    void MakeCreature(int aSlots, int aLevel, float aRadius, bool aCheckInZone, float aDetectAngle) {
        creature = Platform::GameObject::Create("Creature");
        creature->SetActive(false);
        const auto model = Platform::GameObject::Create("Model");
        model->transform().SetParent(&creature->transform(), false);
        collector = creature->AddComponent<Zumbrat::PickItemCollector>();
        collector->ColelctorsCount = aSlots;
        collector->LastSize = aLevel;
        collector->PickRadius = aRadius;
        collector->CheckInZone = aCheckInZone;
        collector->DetectAngle = aDetectAngle;
        collector->ModelHolder = Platform::RefTo(model->transform());
        KivEngine::AddEntity(creature->AddComponent<Hivekit::Core::KivEntity>());
        creature->SetActive(true);
    }
    Ref<Zumbrat::Pickable> MakeProp(const Vector3& aPosition, int aSize) {
        const auto object = Platform::GameObject::Create("Prop");
        object->transform().setPosition(aPosition);
        const auto prop = object->AddComponent<Zumbrat::Pickable>();
        prop->Size = aSize;
        KivEngine::AddEntity(object->AddComponent<Hivekit::Core::KivEntity>());
        return prop;
    }
    // Props lying still all round, out of reach: they fill the cells of the search's grid.
    void MakeField() {
        for (int x = -40; x <= 40; x += 8) {
            for (int z = -40; z <= 40; z += 8) {
                if (x * x + z * z > 12 * 12) MakeProp({static_cast<float>(x), 0, static_cast<float>(z)}, 0);
            }
        }
    }
    void Search() {
        if (!search) {
            search = KivEngine::Add<Zumbrat::FindPickableSystem>(0);
            search->Start();
        }
        search->Execute();
    }
    std::vector<Ref<Zumbrat::Pickable>> Targets() const {
        std::vector<Ref<Zumbrat::Pickable>> out;
        for (const auto& slot : collector->Collectors()) out.push_back(slot->Target);
        return out;
    }

    Ref<Platform::GameObject> creature;
    Ref<Zumbrat::PickItemCollector> collector;
    std::shared_ptr<Zumbrat::FindPickableSystem> search;
};

TEST_F(SearchTest, ReachSizeAndTheConeDecideOutlineAndAssignment) {
    struct Case {
        const char* name;
        Vector3 position;
        int sizeOverLevel;
        bool checkInZone;
        float detectAngle;
        bool outlined;
        bool assigned;
    };
    const Case cases[] = {
        {"beyond the radius, inside 1.5 r", {1.2f, 0, 0}, 0, false, 180, true, false},
        {"one size too big", {0.5f, 0, 0}, 1, false, 180, false, false},
        {"its own size in reach", {0.5f, 0, 0}, 0, false, 180, true, true},
        {"cone of 90, straight behind", {0, 0, -0.5f}, 0, true, 90, true, true},
        {"cone of 90, exactly at the side", {0.5f, 0, 0}, 0, true, 90, true, false},
        {"cone of 180, exactly at the side (float cos)", {0.5f, 0, 0}, 0, true, 180, true, true},
        {"beyond 1.5 r", {1.6f, 0, 0}, 0, false, 180, false, false},
    };
    for (const Case& c : cases) {
        ResetContext();
        search.reset();
        MakeCreature(1, 3, 1.0f, c.checkInZone, c.detectAngle);
        const auto prop = MakeProp(c.position, 3 + c.sizeOverLevel);
        prop->OutlineVisible = !c.outlined; // so the search must switch it
        Search();
        EXPECT_EQ(prop->OutlineVisible, c.outlined) << c.name;
        EXPECT_EQ(prop->IsBusy, c.assigned) << c.name;
        const auto& slot = *collector->Collectors()[0];
        EXPECT_EQ(slot.Busy, c.assigned) << c.name;
        EXPECT_EQ(slot.IsCollectProcess, c.assigned) << c.name;
        EXPECT_EQ(slot.Target == prop, c.assigned) << c.name;
    }
}

TEST_F(SearchTest, NearestPropsGoToTheLowestFreeSlotsAndTiesToTheEarlierNode) {
    MakeCreature(4, 0, 2.0f, false, 180);
    const auto far = MakeProp({0, 0, 1.5f}, 0);
    const auto tieFirst = MakeProp({0.5f, 0, 0}, 0);
    const auto tieSecond = MakeProp({-0.5f, 0, 0}, 0);
    Search();
    EXPECT_EQ(Targets(), (std::vector<Ref<Zumbrat::Pickable>>{tieFirst, tieSecond, far, {}}));
    EXPECT_FALSE(collector->Collectors()[3]->Busy) << "a slot left over stays free";
    EXPECT_TRUE(collector->Busy() == false);
}

TEST_F(SearchTest, ABusyCollectorNeitherAssignsNorRefreshesOutlines) {
    MakeCreature(1, 0, 1.0f, false, 180);
    const auto first = MakeProp({0.5f, 0, 0}, 0);
    Search();
    ASSERT_TRUE(first->IsBusy);
    ASSERT_TRUE(collector->Busy());
    const auto second = MakeProp({0.25f, 0, 0}, 0);
    Search();
    EXPECT_FALSE(second->IsBusy);
    EXPECT_FALSE(second->OutlineVisible) << "outlines change only while a slot is free";
    search->Stop();
    collector->Collectors()[0]->Busy = false;
    Search();
    EXPECT_FALSE(second->IsBusy) << "no search after the level time ran out";
}

// The search finds props through a grid of cells over the ground: what it finds must follow the
// props wherever they go, however they get there, and whenever they join or leave.
TEST_F(SearchTest, PropsAreFoundWhereverTheyHaveMovedSinceTheLastSearch) {
    struct Case {
        const char* name;
        Vector3 start;                           // the prop's local position under its parent
        std::function<void(Platform::Transform& aProp, Platform::Transform& aParent)> move;
        bool outlined;
        bool assigned;
    };
    const std::vector<Case> cases = {
        {"moves in from far away", {40, 0, -40}, [](auto& aProp, auto&) { aProp.setPosition({0.5f, 0, 0}); }, true, true},
        {"moves out of reach", {1.2f, 0, 0}, [](auto& aProp, auto&) { aProp.setPosition({30, 0, 30}); }, false, false},
        {"moves across a cell edge", {-1.3f, 0, 0}, [](auto& aProp, auto&) { aProp.setPosition({0.2f, 0, 0}); }, true, true},
        {"into the outline ring", {-9.0f, 0, 0}, [](auto& aProp, auto&) { aProp.setPosition({-1.2f, 0, 0}); }, true, false},
        {"its parent moves", {20, 0, 0}, [](auto&, auto& aParent) { aParent.setPosition({-19.5f, 0, 0}); }, true, true},
        {"its parent shrinks", {8, 0, 8}, [](auto&, auto& aParent) { aParent.setLocalScale(Vector3(0.05f)); }, true, true},
        {"its parent grows", {1.2f, 0, 0}, [](auto&, auto& aParent) { aParent.setLocalScale(Vector3(100.0f)); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetContext();
        search.reset();
        MakeCreature(1, 0, 1.0f, false, 180);
        MakeField();
        const auto parent = Platform::GameObject::Create("World");
        const auto prop = MakeProp(c.start, 0);
        prop->transform().SetParent(&parent->transform(), false);
        // The first search sees the prop where it starts (out of the radius), the second the move.
        Search();
        ASSERT_FALSE(prop->IsBusy);
        c.move(prop->transform(), parent->transform());
        Search();
        EXPECT_EQ(prop->OutlineVisible, c.outlined);
        EXPECT_EQ(prop->IsBusy, c.assigned);
    }
}

TEST_F(SearchTest, PropsThatJoinOrLeaveAfterTheSearchStartedAreFollowed) {
    MakeCreature(2, 0, 1.0f, false, 180);
    MakeField();
    const auto outlined = MakeProp({1.2f, 0, 0}, 0);
    Search();
    ASSERT_TRUE(outlined->OutlineVisible);
    // An outlined prop leaves (its entity taken out, then its object destroyed, as the clean-up
    // does), then props join: the nearest is taken, ties to the earlier one, in cells on either
    // side of a cell edge.
    KivEngine::RemoveEntity(outlined->GetComponent<Hivekit::Core::KivEntity>());
    Platform::Object::DestroyImmediate(outlined->gameObject());
    const auto tieFirst = MakeProp({0.0f, 0, 0.6f}, 0);
    const auto tieSecond = MakeProp({0.0f, 0, -0.6f}, 0);
    const auto nearest = MakeProp({0.3f, 0, 0}, 0);
    Search();
    EXPECT_EQ(Targets(), (std::vector<Ref<Zumbrat::Pickable>>{nearest, tieFirst}));
    EXPECT_FALSE(tieSecond->IsBusy);
    EXPECT_TRUE(tieSecond->OutlineVisible);
}

TEST_F(SearchTest, AReachWiderThanTheGridSeesEveryPropInIt) {
    // A radius that spans more cells than hold props: every prop within 1.5 radii is outlined
    // (the nearest is also taken), the ones beyond are not.
    MakeCreature(1, 0, 100.0f, false, 180);
    std::vector<Ref<Zumbrat::Pickable>> props;
    for (int i = 0; i < 8; ++i) props.push_back(MakeProp({static_cast<float>(i) * 40.0f, 0, -static_cast<float>(i) * 10.0f}, 0));
    Search();
    for (std::size_t i = 0; i < props.size(); ++i) {
        const Vector3 p = props[i]->transform().position();
        EXPECT_EQ(props[i]->OutlineVisible || props[i]->IsBusy, glm::length(p) < 150.0f) << i;
    }
}

} // namespace
