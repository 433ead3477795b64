/*
 * These tests check how the engine keeps shared node lists in step with its entities: a list holds
 * one node per entity that carries a component for each property of the node class. Entities are
 * built by the test kit, handed to KivEngine, and the list returned by GetNodes is then inspected.
 * Some tests request the list before adding entities and others after, because a new family must
 * fill itself from entities already listed while an existing one must react to each change. Engine
 * state is static, so every fixture derives from StaticsFixture.
 */
#include "EntityTestKit.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivFamily.h"
#include "Libraries/Hivekit/Core/KivNode.h"
#include "Platform/Core/Object.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Hivekit::Core;
using namespace EntityTestKit;

class KivFamilyTest : public TestSupport::StaticsFixture {};

// Node classes of their own (a fresh family each) that match what KivNode<Prop> matches.
template <int N>
struct OtherPropNode : KivNode<> {
    // N is not used in the body. It only makes each instantiation a distinct type, so
    // OtherPropNode<1> and OtherPropNode<2> get separate families even though both match any
    // entity with a Prop.
    Ref<Prop> PropPart;
    static constexpr auto Properties() { return KivNodeProperties<KivNode<>>(&OtherPropNode::PropPart); }
};

// Two properties of one type cannot both be keys; such a node class is refused at compile time.
struct TwoProps : KivNode<> {
    Ref<Prop> First;
    Ref<Prop> Second;
    static constexpr auto Properties() { return KivNodeProperties<KivNode<>>(&TwoProps::First, &TwoProps::Second); }
};
// UniqueKeys is false here because First and Second both yield the key Prop. The trait can be
// queried on such a class without a compile error, which is what lets this be asserted.
static_assert(!KivNodeTraits<TwoProps>::UniqueKeys);
static_assert(KivNodeTraits<PropNode>::UniqueKeys);
// The entity counts as a key next to the three listed component types, so 1 + 3 gives 4. The next
// assertion shows that it takes position 0.
static_assert(KivNodeTraits<KivNode<Prop, Mover, IPickable>>::Count == 4);
static_assert(std::is_same_v<KivNodeTraits<PropNode>::KeyType<0>, KivEntity>);

// --- Join and leave ----------------------------------------------------------------------------

struct MembershipCase {
    const char* name;
    bool fastMover;   // the mover property is filled by a FastMover instead of a Mover
    bool pickable;    // the object carries a Pickable (matched through the IPickable property)
    // Runs after the entity has been added to the engine; null means that nothing changes after
    // the add.
    std::function<void(KivEntity&)> change;
    // Expected membership once the change has run, not directly after the add.
    bool member;
};

class MembershipTest : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<MembershipCase> {};

// The list is requested before the entity is added, so each case goes through the path where an
// existing family reacts to an add or to a component change. Joining accepts derived and
// implementing components, while leaving compares the removed component's own type with the keys.
TEST_P(MembershipTest, JoinsWhenEveryKeyIsPresentAndLeavesOnlyOnAnExactKey) {
    const auto& c = GetParam();
    auto nodes = KivEngine::GetNodes<PropNode>();
    auto entity = MakeEntity<Prop>();
    if (c.fastMover) {
        entity->gameObject().AddComponent<FastMover>();
    } else {
        entity->gameObject().AddComponent<Mover>();
    }
    if (c.pickable) entity->gameObject().AddComponent<Pickable>();
    KivEngine::AddEntity(entity);
    // The change comes after AddEntity on purpose: components added or removed before that would
    // only alter the starting set and never reach the family as a change.
    if (c.change) c.change(*entity);
    // This has to be a fatal assertion, because the check below dereferences FirstOrNull, which is
    // null for an empty list.
    ASSERT_EQ(nodes->Count(), c.member ? 1 : 0);
    if (c.member) {
        EXPECT_TRUE(nodes->FirstOrNull()->Entity == entity);
    }
}

// The two "Stays" cases for matched components show the exact-type rule. With a FastMover filling
// the Mover property, Remove<Mover> takes away a component whose own type, FastMover, is no key,
// so the node stays with a count of 1. With a plain Mover the removed type equals the key and the
// count drops to 0. Removing a Pickable through IPickable stays for the same reason as the
// FastMover.
INSTANTIATE_TEST_SUITE_P(
    Matrix, MembershipTest,
    ::testing::Values(
        MembershipCase{"MissingComponentDoesNotJoin", false, false, nullptr, false},
        MembershipCase{"AllKeysJoin", false, true, nullptr, true},
        MembershipCase{"DerivedAndImplementingComponentsJoin", true, true, nullptr, true},
        MembershipCase{"AddOfTheMissingComponentJoins", false, false, [](KivEntity& e) { e.Add<Pickable>(); }, true},
        MembershipCase{"AddOfAnUnrelatedComponentDoesNotJoin", false, false, [](KivEntity& e) { e.Add<Extra>(); },
                       false},
        MembershipCase{"RemoveOfAnExactKeyLeaves", false, true, [](KivEntity& e) { e.Remove<Prop>(); }, false},
        MembershipCase{"RemoveOfAnExactBaseKeyLeaves", false, true, [](KivEntity& e) { e.Remove<Mover>(); }, false},
        MembershipCase{"RemoveMatchedThroughABaseStays", true, true, [](KivEntity& e) { e.Remove<Mover>(); }, true},
        MembershipCase{"RemoveMatchedThroughAnInterfaceStays", false, true,
                       [](KivEntity& e) { e.Remove<IPickable>(); }, true},
        MembershipCase{"RemoveOfAnUnrelatedComponentStays", false, true,
                       [](KivEntity& e) {
                           // The kit entity starts without an Extra, so one is added first to give
                           // the removal something to take away. Neither step may disturb the
                           // membership.
                           e.Add<Extra>();
                           e.Remove<Extra>();
                       },
                       true},
        MembershipCase{"RemoveEntityLeaves", false, true, [](KivEntity& e) { KivEngine::RemoveEntity(RefTo(e)); },
                       false}),
    [](const ::testing::TestParamInfo<MembershipCase>& aInfo) { return aInfo.param.name; });

TEST_F(KivFamilyTest, JoiningFillsEveryPropertyWithTheFirstMatchingComponent) {
    auto entity = MakeEntity<Prop, FastMover, Pickable>();
    KivEngine::AddEntity(entity);
    // The request follows the add, so the node is filled while the family is being built from the
    // engine's entity list, not by a join notification.
    auto nodes = KivEngine::GetNodes<PropNode>();
    ASSERT_EQ(nodes->Count(), 1);
    const PropNode& node = (*nodes)[0];
    EXPECT_TRUE(node.Entity == entity);
    EXPECT_TRUE(node.PropPart == entity->Get<Prop>());
    // The property is declared for the base type Mover but refers to the FastMover component
    // itself.
    EXPECT_TRUE(node.MoverPart == entity->Get<FastMover>());
    EXPECT_TRUE(node.Pick == entity->Get<Pickable>());
}

// --- Getting and releasing node lists -----------------------------------------------------------

TEST_F(KivFamilyTest, GetNodesAfterEntitiesExistHoldsThemInAddOrderAndIsShared) {
    // A is created first but added last, so the expected order B, A can only come from the order
    // of the AddEntity calls.
    auto a = MakeEntity<Prop>("A");
    auto skipped = MakeEntity<Extra>("Skipped");
    auto b = MakeEntity<Prop>("B");
    KivEngine::AddEntity(b);
    KivEngine::AddEntity(skipped);
    KivEngine::AddEntity(a);
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    // Skipped has no Prop and leaves no gap: the node for A directly follows the one for B.
    ASSERT_EQ(nodes->Count(), 2);
    EXPECT_TRUE((*nodes)[0].Entity == b);
    EXPECT_TRUE((*nodes)[1].Entity == a);
    // A second request for the same node class returns the very same list object, so callers share
    // one list and see the same changes.
    EXPECT_EQ(KivEngine::GetNodes<KivNode<Prop>>(), nodes);
}

TEST_F(KivFamilyTest, ReleaseNodesFreezesTheOldListAndTheNextRequestBuildsANewOne) {
    auto a = MakeEntity<Prop>("A");
    KivEngine::AddEntity(a);
    auto old = KivEngine::GetNodes<KivNode<Prop>>();
    // From here on the family no longer updates this list. B's add and A's removal below both pass
    // it by, so it still holds just A.
    KivEngine::ReleaseNodes(old);
    auto b = MakeEntity<Prop>("B");
    KivEngine::AddEntity(b);
    KivEngine::RemoveEntity(a);
    ASSERT_EQ(old->Count(), 1);
    EXPECT_TRUE((*old)[0].Entity == a) << "a released list no longer follows entities";

    auto fresh = KivEngine::GetNodes<KivNode<Prop>>();
    // The old list is still held by this test, so a different pointer proves that a new list was
    // built. It is filled from the entities listed now: A has been removed, which leaves B.
    EXPECT_NE(fresh, old);
    ASSERT_EQ(fresh->Count(), 1);
    EXPECT_TRUE((*fresh)[0].Entity == b);
}

// --- Node-list events ------------------------------------------------------------------------

TEST_F(KivFamilyTest, NodeEventsFireBeforeTheChange) {
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    std::vector<int> countsWhenAdded;
    std::vector<bool> presentWhenRemoved;
    // The count read inside the handler shows whether the node is already in the list when the
    // event is raised.
    nodes->EventNodeAdded.Add([&](KivNode<Prop>&) { countsWhenAdded.push_back(nodes->Count()); });
    nodes->EventNodeRemoved.Add([&](KivNode<Prop>& aNode) {
        bool present = false;
        // Compares addresses, so only the very node being removed counts as present, not another
        // node with equal contents.
        for (int i = 0; i < nodes->Count(); ++i) present = present || &(*nodes)[i] == &aNode;
        presentWhenRemoved.push_back(present);
    });
    auto a = MakeEntity<Prop>("A");
    auto b = MakeEntity<Prop>("B");
    KivEngine::AddEntity(a);
    KivEngine::AddEntity(b);
    KivEngine::RemoveEntity(a);
    // A is announced while the list is empty and B while it holds only A, which gives 0 and then
    // 1. A handler that needs the new node must use its argument, since the list does not hold it
    // yet.
    EXPECT_EQ(countsWhenAdded, (std::vector<int>{0, 1}));
    EXPECT_EQ(presentWhenRemoved, (std::vector<bool>{true}));
    EXPECT_EQ(nodes->Count(), 1);
}

// --- Node reuse ----------------------------------------------------------------------------------

TEST_F(KivFamilyTest, ALeavingNodeIsKeptUnclearedAndTheLastFreedIsReusedWithEveryPropertyOverwritten) {
    auto nodes = KivEngine::GetNodes<PropNode>();
    auto a = MakeEntity<Prop, Mover, Pickable>("A");
    auto b = MakeEntity<Prop, Mover, Pickable>("B");
    KivEngine::AddEntity(a);
    KivEngine::AddEntity(b);
    // Holding both nodes keeps their memory from being freed, so a later pointer match proves
    // reuse and cannot be a new node that happens to get the same address.
    const std::shared_ptr<PropNode> nodeA = nodes->At(0);
    const std::shared_ptr<PropNode> nodeB = nodes->At(1);
    // The order of removal matters: A's node is returned first and B's second, so B's is the next
    // one handed out.
    KivEngine::RemoveEntity(a);
    KivEngine::RemoveEntity(b);
    EXPECT_TRUE(nodeB->Entity == b) << "a returned node keeps its values";
    EXPECT_TRUE(nodeB->PropPart == b->Get<Prop>());

    // C differs from B in every part, including a FastMover in place of the Mover, so a property
    // left over from B would show up in the checks below.
    auto c = MakeEntity<Prop, FastMover, Pickable>("C");
    KivEngine::AddEntity(c);
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_EQ(nodes->At(0), nodeB) << "the node freed last is taken first";
    EXPECT_TRUE(nodeB->Entity == c);
    EXPECT_TRUE(nodeB->PropPart == c->Get<Prop>());
    EXPECT_TRUE(nodeB->MoverPart == c->Get<FastMover>());
    EXPECT_TRUE(nodeB->Pick == c->Get<Pickable>());

    // With B's node in use again, A's is the one left over. D therefore gets it, as the second
    // member of the list.
    auto d = MakeEntity<Prop, Mover, Pickable>("D");
    KivEngine::AddEntity(d);
    EXPECT_EQ(nodes->At(1), nodeA);
}

// --- Adding twice ------------------------------------------------------------------------------

TEST_F(KivFamilyTest, AnEntityAddedTwiceIsListedTwiceAMemberOnceAndHeardTwice) {
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    auto entity = MakeEntity<Prop>();
    int addedEvents = 0;
    entity->EventAddedToEngine.Add([&](KivEntity&) { ++addedEvents; });
    KivEngine::AddEntity(entity);
    // The second add repeats the event, the listing and the engine's subscription, but not the
    // node: a family holds at most one node per entity.
    KivEngine::AddEntity(entity);
    EXPECT_EQ(addedEvents, 2);
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ(entity->EventComponentAdded.Count(), 2u) << "the engine listens once per add";

    // One remove leaves every family and drops one listing: a family made afterwards still
    // finds the entity in the engine's list.
    KivEngine::RemoveEntity(entity);
    // One remove is enough to leave the family and clear the flag, while the subscriptions only
    // fall from 2 to 1 because each remove undoes a single add.
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_FALSE(entity->IsAddedToEngine());
    EXPECT_EQ(entity->EventComponentAdded.Count(), 1u);
    // A node class not requested before forces a new family, which is built from the engine's list
    // and so reveals the listing that remains.
    EXPECT_EQ(KivEngine::GetNodes<OtherPropNode<1>>()->Count(), 1);
    // Drops the second listing. The check after it needs yet another node class, because the
    // family of OtherPropNode<1> already exists and would not be rebuilt from the list.
    KivEngine::RemoveEntity(entity);
    EXPECT_EQ(KivEngine::GetNodes<OtherPropNode<2>>()->Count(), 0);
}

// --- Flag and engine events -------------------------------------------------------------------

TEST_F(KivFamilyTest, RemovingAnEntityNeverAddedStillClearsTheFlagAndRaisesItsEvent) {
    auto entity = MakeEntity<Prop>();
    int removed = 0;
    entity->EventRemovedFromEngine.Add([&](KivEntity& aEntity) {
        ++removed;
        EXPECT_FALSE(aEntity.IsAddedToEngine()) << "the flag is cleared before the event";
    });
    // There is no check for an earlier add: the entity was never listed, and the event is raised
    // once all the same.
    KivEngine::RemoveEntity(entity);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(entity->IsAddedToEngine());
}

// A handler may request a new node class while the engine is still telling its families about an
// added entity. The new family must end up with that entity exactly once, neither missing it nor
// taking it both from the entity list and from the running notification.
TEST_F(KivFamilyTest, AFamilyMadeDuringANotificationIsToldOfTheCurrentEntity) {
    auto props = KivEngine::GetNodes<KivNode<Prop>>();
    std::shared_ptr<KivNodeList<KivNode<Prop, Mover>>> late;
    props->EventNodeAdded.Add([&](KivNode<Prop>&) {
        // The guard keeps the first list, so the family is requested only from inside the first
        // notification.
        if (!late) late = KivEngine::GetNodes<KivNode<Prop, Mover>>();
    });
    auto entity = MakeEntity<Prop, Mover>();
    KivEngine::AddEntity(entity);
    ASSERT_TRUE(late);
    ASSERT_EQ(late->Count(), 1);
    EXPECT_TRUE((*late)[0].Entity == entity);
}

// --- Destroyed components ----------------------------------------------------------------------

TEST_F(KivFamilyTest, ANodeOfADestroyedObjectReadsNoneAndItsEntityCanStillBeRemoved) {
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    auto entity = MakeEntity<Prop>("Doomed");
    KivEngine::AddEntity(entity);
    Platform::Object::Destroy(entity->gameObjectRef());
    // The checks start only after a frame has run, so that the destruction requested above has
    // been carried out.
    Platform::PlayerLoop::RunFrame(0.25);
    entity.Reset(); // only the engine and the node hold it now

    ASSERT_EQ(nodes->Count(), 1);
    const KivNode<Prop>& node = (*nodes)[0];
    // Comparing with nullptr and calling IsEmpty answer different questions. A reference to a
    // destroyed object equals nullptr but is not empty, since it still refers to something. This
    // is what allows the entity to be identified for removal below.
    EXPECT_TRUE(node.Component1 == nullptr);
    EXPECT_TRUE(node.Entity == nullptr);
    EXPECT_FALSE(node.Entity.IsEmpty());
    EXPECT_FALSE(node.Component1.IsEmpty());

    // The node's own reference is the only handle the test has left, and it still works as the key
    // for removal although it compares equal to nullptr.
    KivEngine::RemoveEntity(node.Entity);
    EXPECT_EQ(nodes->Count(), 0);
    // A family made now is offered no destroyed entity.
    EXPECT_EQ((KivEngine::GetNodes<KivNode<Prop, Mover>>()->Count()), 0);
}

TEST_F(KivFamilyTest, ADestroyedComponentLeavesTheNodeInPlaceReadingNone) {
    auto nodes = KivEngine::GetNodes<KivNode<Prop>>();
    auto entity = MakeEntity<Prop>();
    KivEngine::AddEntity(entity);
    // The component is destroyed directly and not through the entity's Remove, and the family does
    // not drop the node. Code that walks nodes must therefore expect a property that reads as
    // null.
    Platform::Object::Destroy(entity->Get<Prop>());
    Platform::PlayerLoop::RunFrame(0.25);
    ASSERT_EQ(nodes->Count(), 1);
    EXPECT_TRUE((*nodes)[0].Component1 == nullptr);
    EXPECT_TRUE((*nodes)[0].Entity == entity);
}

} // namespace
