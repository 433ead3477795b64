/*
 * Checks the handles through which game code holds engine objects. A Ref can be empty, alive or
 * destroyed; a destroyed one tests false, yet it keeps its identity and its data stays readable. A
 * WeakRef keeps the same identity without holding the memory. The tests create objects through
 * GameObject and AddComponent, destroy them at once or through a pending queue, and then look at
 * the handles they took before.
 */
#include "Platform/Core/Object.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

using namespace Platform;

namespace {

// Shares no base with Object, so a handle to it has to find the engine object behind the interface
// by other means than a plain upcast.
struct IThing {
    virtual ~IThing() = default;
};
class Thing : public Behaviour, public IThing {};

class RefTest : public TestSupport::StaticsFixture {};

TEST_F(RefTest, EmptyAndDestroyedReadAsNoneButKeepIdentity) {
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    // Access through an empty handle throws instead of dereferencing null.
    EXPECT_THROW(empty->enabled(), NullReferenceError);

    auto go = GameObject::Create("Go");
    Ref<Thing> thing = go->AddComponent<Thing>();
    Ref<Component> asComponent = thing;
    Ref<IThing> asInterface = thing;
    Ref<Object> asObject = thing;
    EXPECT_TRUE(thing && asInterface && asObject);
    EXPECT_TRUE(asComponent == thing && asInterface == thing && asObject == asInterface);
    // Handles that compare equal must hash alike whatever their static type. The two bases of a
    // Thing lie at different addresses, so a hash of the typed pointer would differ.
    EXPECT_EQ(std::hash<Ref<IThing>>()(asInterface), std::hash<Ref<Thing>>()(thing));

    // Filled while the object is alive and searched after its end: hash and order must not change
    // on destruction, or the keys would be lost in their containers.
    std::unordered_set<Ref<Thing>> set{thing};
    std::map<Ref<Thing>, int> ordered{{thing, 1}};
    std::vector<Ref<Thing>> list{thing, go->AddComponent<Thing>()};

    Object::DestroyImmediate(asObject);
    EXPECT_FALSE(thing);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(thing == nullptr);
    EXPECT_FALSE(thing.IsEmpty());
    EXPECT_FALSE(thing == empty); // destroyed is not the same object as "no object"
    EXPECT_EQ(set.count(thing), 1u);
    EXPECT_EQ(ordered.at(thing), 1);
    // Erases by identity, so the second, living Thing stays and the size drops from 2 to 1.
    std::erase(list, thing);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(thing->enabled()); // data of a destroyed object stays readable
}

TEST_F(RefTest, CastsAndRefToThis) {
    auto go = GameObject::Create("Go");
    auto thing = go->AddComponent<Thing>();
    Ref<Component> base = thing;
    EXPECT_EQ(base.Cast<Thing>(), thing);
    EXPECT_EQ(RefCast<IThing>(base), thing);
    // A cast to an unrelated type gives an empty handle and doesn't throw.
    EXPECT_TRUE(base.Cast<GameObject>().IsEmpty());
    EXPECT_EQ(RefTo(thing.Get()), thing);
    // Starts from the interface part alone and must still lead back to the whole object's handle.
    EXPECT_EQ(RefTo(static_cast<IThing&>(*thing)), thing);
    EXPECT_EQ(RefTo(go.Get()), go);
    EXPECT_EQ(thing->gameObjectRef(), go);
}

TEST_F(RefTest, WeakRefDoesNotKeepMemoryAndKeepsIdentity) {
    auto go = GameObject::Create("Go");
    WeakRef<Thing> weak = go->AddComponent<Thing>();
    const WeakRef<Thing> copy = weak;
    EXPECT_TRUE(weak);
    EXPECT_EQ(weak.Lock(), go->GetComponent<Thing>());
    Object::DestroyImmediate(go);
    go.Reset();                  // the scene dropped it; nothing else holds it
    PlayerLoop::RunFrame(0.25); // after the frame's pending Start queue let go of it too
    EXPECT_FALSE(weak);
    EXPECT_TRUE(weak.Lock().IsEmpty());
    // Both compare equal even though the object they pointed to is gone.
    EXPECT_TRUE(weak == copy);
}

TEST_F(RefTest, IdsAreUniqueAndTextFormNamesTheType) {
    auto a = GameObject::Create("Alpha");
    auto b = GameObject::Create("Beta");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(a->ToString(), "Alpha (GameObject)");
    // A component has no name of its own: it shows its game object's, and setName on it renames
    // the game object.
    EXPECT_EQ(a->transform().ToString(), "Alpha (Transform)");
    auto thing = b->AddComponent<Thing>();
    EXPECT_EQ(thing->ToString(), "Beta (Thing)");
    thing->setName("Gamma");
    EXPECT_EQ(b->name(), "Gamma");
}

TEST_F(RefTest, DestroyWaitsForTheFlush) {
    auto go = GameObject::Create("Go");
    Object::Destroy(go);
    Object::Destroy(go); // twice is one destroy
    // Until the flush the object is only marked, so handles still read it as alive.
    EXPECT_TRUE(go);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_EQ(Object::Internal::PendingDestroyCount(), 1u);
    Object::Internal::FlushPendingDestroys();
    EXPECT_FALSE(go);
    EXPECT_EQ(Object::Internal::PendingDestroyCount(), 0u);
}

} // namespace
