/*
 * Drives node systems through the static KivEngine and checks what still holds when a step removes
 * entities, its node family or the system itself. Entities come from MakeEntity with a name and a
 * set of components, and become nodes of a system when they carry the components it names. Execute
 * calls UpdateNode for the nodes, and the systems record what they saw for the tests to compare.
 */
#include "EntityTestKit.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivSimpleSystem.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hivekit::Core;
using namespace EntityTestKit;

// Records each node it is given; removes the entity of a prop named "Eaten" from inside its step.
class PropSystem : public KivSimpleSystem<Prop, IPickable> {
public:
    std::vector<std::string> visits;
    bool pickablesAlive = true;

protected:
    void UpdateNode(const Ref<Prop>& aProp, const Ref<IPickable>& aPick) override {
        visits.push_back(aProp->name());
        pickablesAlive = pickablesAlive && static_cast<bool>(aPick);
        if (aProp->name() == "Eaten") KivEngine::RemoveEntity(aProp->GetComponent<KivEntity>());
    }
};

// Removes its node's entity and then itself from inside its own step: the family (and the pool
// that took the node back) goes away while the node's components are still being used.
class QuittingSystem : public KivSimpleSystem<Prop> {
public:
    std::shared_ptr<QuittingSystem> self;
    std::string lastSeen;

protected:
    void UpdateNode(const Ref<Prop>& aProp) override {
        KivEngine::RemoveEntity(aProp->GetComponent<KivEntity>());
        KivEngine::Remove(self);
        // Drops the system's reference to itself. The test still holds one, so writing lastSeen
        // afterwards reaches a living object.
        self.reset();
        lastSeen = aProp->name();
    }
};

class KivSimpleSystemTest : public TestSupport::StaticsFixture {};

TEST_F(KivSimpleSystemTest, ExecuteWalksTheNodesFromTheLastJoinedToTheFirst) {
    KivEngine::AddEntity(MakeEntity<Prop, Pickable>("First"));
    // Added after "First", so the family must pick up entities that already exist as well as later
    // ones. "NoPickable" lacks the second component and is never visited.
    auto system = KivEngine::Add<PropSystem>(0);
    KivEngine::AddEntity(MakeEntity<Prop>("NoPickable"));
    KivEngine::AddEntity(MakeEntity<Prop, Pickable>("Eaten"));
    KivEngine::AddEntity(MakeEntity<Prop, Pickable>("Last"));
    KivEngine::Execute();
    // "Eaten" leaves the list during its own step, yet "First", which comes after it in the walk,
    // is neither skipped nor visited twice.
    EXPECT_EQ(system->visits, (std::vector<std::string>{"Last", "Eaten", "First"}));
    EXPECT_TRUE(system->pickablesAlive);

    system->visits.clear();
    KivEngine::Execute();
    EXPECT_EQ(system->visits, (std::vector<std::string>{"Last", "First"}));
}

TEST_F(KivSimpleSystemTest, RemovingTheSystemReleasesItsNodes) {
    auto system = KivEngine::Add<PropSystem>(0);
    auto nodes = KivEngine::GetNodes<KivNode<Prop, IPickable>>();
    KivEngine::Remove(system);
    KivEngine::AddEntity(MakeEntity<Prop, Pickable>("Late"));
    EXPECT_EQ(nodes->Count(), 0);
    // With its system gone the old list gained nothing from "Late", and asking again gives a
    // different list.
    EXPECT_NE((KivEngine::GetNodes<KivNode<Prop, IPickable>>()), nodes);
}

TEST_F(KivSimpleSystemTest, AStepThatDropsItsNodeAndItsFamilyStillSeesItsComponents) {
    auto system = KivEngine::Add<QuittingSystem>(0);
    system->self = system;
    KivEngine::AddEntity(MakeEntity<Prop>("Only"));
    KivEngine::Execute();
    EXPECT_EQ(system->lastSeen, "Only");
    EXPECT_EQ(system->Nodes()->Count(), 0);
    EXPECT_EQ(KivEngine::Get<QuittingSystem>(), nullptr);
}

} // namespace
