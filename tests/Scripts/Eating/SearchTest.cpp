// The search hands free collector slots the nearest props that fit, built in code: a creature
// at the origin with a collector (no tentacles) and props as entities.
#include "Support/StaticsFixture.h"

#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Systems/FindPickableSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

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

} // namespace
