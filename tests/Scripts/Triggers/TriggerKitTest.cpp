// Triggers and action lists: the list run's timing and its missing-target report, interactive
// behaviours and their receivers, the trigger's touch modes and tags, once-only lists, and the
// entity activator, also for objects that were inactive since load.
#include "Scripts/Triggers/ActionList.h"
#include "Scripts/Triggers/EntityActivatorAction.h"
#include "Scripts/Triggers/InteractiveBehaviour.h"
#include "Scripts/Triggers/TriggerBehaviour.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zumbrat::ActionItem;
using Zumbrat::ActionMode;
using Zumbrat::TriggerTouchMode;

// Action lists, interactive behaviours, triggers and the entity activator run here against targets
// that log each call they receive. A call to a list starts a run that takes its items in order
// over later frames, so the tests start a run, step the player loop and then read times and
// callers from the logs. Behaviours collect their receivers when they wake, which makes the order
// of adding components matter throughout. The fixed step of a quarter second has an exact binary
// form, so the logged times can be compared with whole sums of delays and frames.
constexpr float kFrame = 0.25f;

// A receiver that notes the time of every call it gets.
class CallLog : public Platform::Behaviour, public Zumbrat::IActionReciever {
public:
    bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                    std::string_view aArguments) override {
        (void)aPort;
        (void)aArguments;
        times.push_back(Platform::Time::time());
        // Names, not references: a reference back to the caller would hold the two objects
        // together after they are destroyed.
        callers.push_back(aCaller ? aCaller->name() : std::string("none"));
        // Several logs can share one list to show the order among them. The pointer is null by
        // default, and the list has to outlive the calls.
        if (order) order->push_back(label);
        return false; // ignored by the behaviour
    }
    std::vector<double> times;
    std::vector<std::string> callers;
    std::vector<std::string>* order = nullptr;
    std::string label;
};

class TriggerKitTest : public TestSupport::StaticsFixture {
protected:
    // An active interactive behaviour with a call log beside it.
    struct Target {
        Platform::Ref<Platform::GameObject> object;
        Platform::Ref<Zumbrat::InteractiveBehaviour> behaviour;
        Platform::Ref<CallLog> log;
    };
    static Target MakeTarget(const std::string& aName, bool aActive = true) {
        Target t;
        t.object = Platform::GameObject::Create(aName);
        // The log is added before the behaviour, because the behaviour gathers its receivers on
        // waking and would miss one added later.
        t.log = t.object->AddComponent<CallLog>();
        t.behaviour = t.object->AddComponent<Zumbrat::InteractiveBehaviour>();
        t.behaviour->isActive = aActive;
        return t;
    }
    static ActionItem Item(const Target& aTarget, float aDelay, ActionMode aMode = ActionMode::Call) {
        ActionItem item;
        item.target = aTarget.behaviour;
        item.delay = aDelay;
        item.mode = aMode;
        return item;
    }
    static void Frames(int aCount) {
        // Each frame moves the clock by a quarter second, so four frames make one second of delay.
        for (int i = 0; i < aCount; ++i) Platform::PlayerLoop::RunFrame(kFrame);
    }
    static double Now() { return Platform::Time::time(); }
};

TEST_F(TriggerKitTest, DelaysAddUpAndEachStepWaitsAtLeastAFrame) {
    Target a = MakeTarget("A"), b = MakeTarget("B"), c = MakeTarget("C");
    auto owner = Platform::GameObject::Create("Switch");
    auto list = owner->AddComponent<Zumbrat::ActionList>();
    list->list = {Item(a, 1.0f), Item(b, 0.0f), Item(c, 2.0f)};
    const double start = Now();
    list->CallAction(owner);
    // Twenty frames are five seconds, well past the last call at 3.25.
    Frames(20);
    ASSERT_EQ(a.log->times.size(), 1u);
    ASSERT_EQ(b.log->times.size(), 1u);
    ASSERT_EQ(c.log->times.size(), 1u);
    // A is called on the fourth frame, B on the fifth although its delay is zero, and C eight
    // frames after B.
    EXPECT_DOUBLE_EQ(a.log->times[0] - start, 1.0);
    EXPECT_DOUBLE_EQ(b.log->times[0] - start, 1.25); // the frame after
    EXPECT_DOUBLE_EQ(c.log->times[0] - start, 3.25); // two seconds after that
    // The caller is handed on, then cleared from the items, which are marked done.
    EXPECT_EQ(a.log->callers[0], "Switch");
    for (const ActionItem& item : list->list) {
        EXPECT_TRUE(item.isCalled);
        EXPECT_FALSE(item.Caller);
    }
}

TEST_F(TriggerKitTest, EnableDisableAndCallReachTheTarget) {
    // Off starts active and On starts inactive, the opposite of what is expected, so a list that
    // did nothing would fail.
    Target off = MakeTarget("Off", true), on = MakeTarget("On", false), called = MakeTarget("Called");
    auto owner = Platform::GameObject::Create("Switch");
    auto list = owner->AddComponent<Zumbrat::ActionList>();
    list->list = {Item(off, 0.0f, ActionMode::Disable), Item(on, 0.0f, ActionMode::Enable), Item(called, 0.0f)};
    list->CallAction(owner);
    // Three items without delay need a frame each, and the fourth frame leaves room.
    Frames(4);
    EXPECT_FALSE(off.behaviour->isActive);
    EXPECT_TRUE(on.behaviour->isActive);
    EXPECT_EQ(called.log->times.size(), 1u);
    // Disable changes the target's activity without passing a call to its receivers.
    EXPECT_TRUE(off.log->times.empty());
}

TEST_F(TriggerKitTest, AMissingTargetIsLoggedAndTheRunGoesOn) {
    Target gone = MakeTarget("Gone"), after = MakeTarget("After");
    auto owner = Platform::GameObject::Create("Switch");
    auto list = owner->AddComponent<Zumbrat::ActionList>();
    // This item never had a target, while the first one loses its target below. The list has to
    // treat both alike.
    ActionItem empty;
    list->list = {Item(gone, 0.0f), empty, Item(after, 0.5f)};
    // The object is destroyed after the item was filled, so the item holds a reference to
    // something that is gone.
    Platform::Object::DestroyImmediate(gone.object);
    list->CallAction(owner);
    // The two failing items and the half-second delay fit easily into the two seconds run here.
    Frames(8);
    EXPECT_EQ(Messages(Platform::LogType::Warning),
              (std::vector<std::string>{"Can't find target for `Switch`.", "Can't find target for `Switch`."}));
    EXPECT_EQ(after.log->times.size(), 1u);
    // An item counts as done even when there was nothing to call, so it does not hold up the list.
    EXPECT_TRUE(list->list[1].isCalled);
}

TEST_F(TriggerKitTest, ARunEndsWithItsOwner) {
    Target t = MakeTarget("T");
    auto owner = Platform::GameObject::Create("Switch");
    auto list = owner->AddComponent<Zumbrat::ActionList>();
    list->list = {Item(t, 1.0f)};
    list->CallAction(owner);
    // The owner goes before the first frame, with the item's one-second delay still ahead. The
    // eight frames that follow cover two seconds, so a surviving run would have made its call.
    Platform::Object::DestroyImmediate(owner);
    Frames(8);
    EXPECT_TRUE(t.log->times.empty());
}

TEST_F(TriggerKitTest, AnInteractiveBehaviourPassesAcceptedCallsToItsReceiversInOrder) {
    auto object = Platform::GameObject::Create("Door");
    std::vector<std::string> order;
    auto first = object->AddComponent<CallLog>();
    auto second = object->AddComponent<CallLog>();
    first->label = "first";
    second->label = "second";
    first->order = second->order = &order;
    // The behaviour comes after both logs, so it finds them on waking and calls them in the order
    // they were added.
    auto behaviour = object->AddComponent<Zumbrat::InteractiveBehaviour>();
    int changes = 0;
    behaviour->EventActivityChanged.Add([&changes](Zumbrat::InteractiveBehaviour*) { ++changes; });

    EXPECT_FALSE(behaviour->CallAction(object, "Default", {})); // inactive by default
    EXPECT_TRUE(order.empty());
    behaviour->SetActivity(true);
    behaviour->SetActivity(true);
    // The second SetActivity(true) changes nothing, so the event fires only for the first.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(behaviour->CallAction(object, "Default", {}));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(behaviour->isActive);

    behaviour->isOnce = true;
    // With isOnce the first accepted call switches the behaviour off, and the next is refused as
    // for any inactive one.
    EXPECT_TRUE(behaviour->CallAction(object, {}, {}));
    EXPECT_FALSE(behaviour->CallAction(object, {}, {}));
    // Two receivers and two accepted calls make four entries. The two refused calls added none.
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(TriggerKitTest, AListWithOnceRunsOnceAndWithoutItEveryCallRuns) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "every call");
        Target t = MakeTarget("T");
        auto owner = Platform::GameObject::Create("Switch");
        auto list = owner->AddComponent<Zumbrat::ActionList>();
        list->once = once;
        list->list = {Item(t, 1.0f)};
        list->CallAction(owner);
        // Half a second has passed, so the first run is still waiting for its one-second delay
        // when the second call comes.
        Frames(2);
        list->CallAction(owner); // while the first run waits
        Frames(8);
        // Without once the calls overlap as separate runs, one second after each call. The second
        // ends at 1.5 s, inside the 2.5 s run here.
        EXPECT_EQ(t.log->times.size(), once ? 1u : 2u);
        EXPECT_TRUE(list->IsCalled());
    }
}

// A trigger with one call item whose target counts the runs.
class TriggerTest : public TriggerKitTest {
protected:
    void SetUp() override {
        TriggerKitTest::SetUp();
        target = MakeTarget("Gate");
        MakeTrigger();
    }
    // Kept apart from the set-up so that a test can replace the trigger for each case while the
    // target and its log stay the same.
    void MakeTrigger() {
        zone = Platform::GameObject::Create("Plate");
        trigger = zone->AddComponent<Zumbrat::TriggerBehaviour>();
        trigger->isActive = true;
        trigger->list = {Item(target, 0.0f)};
    }
    static Platform::Ref<Platform::Collider> Body(const std::string& aName, const std::string& aTag) {
        auto object = Platform::GameObject::Create(aName);
        object->setTag(aTag);
        // Far from the plate at the origin, so contacts come only from the tests' own calls to
        // enter and exit.
        object->transform().setPosition({0, 100, 0});
        return object->AddComponent<Platform::SphereCollider>().Cast<Platform::Collider>();
    }
    // Runs two frames before counting, since even an item without delay is called in a later
    // frame. Calling it therefore moves time on, and the count includes earlier runs.
    std::size_t Runs() {
        Frames(2);
        return target.log->times.size();
    }

    Target target;
    Platform::Ref<Platform::GameObject> zone;
    Platform::Ref<Zumbrat::TriggerBehaviour> trigger;
};

TEST_F(TriggerTest, RunsItsListByTouchModeAndTag) {
    struct Case {
        const char* name;
        TriggerTouchMode mode;
        bool once;
        bool checkTag;
        const char* tag;
        // Both numbers are totals since the case began. A value of 1 and then 2 means one run on
        // entering and one more on leaving.
        std::size_t afterEnter;
        std::size_t afterExit;
        bool touchingAfterExit;
    };
    // The tag test is exact, so "player" fails where "Player" passes. With the test switched off,
    // the touch mode alone decides.
    const Case cases[] = {
        {"began", TriggerTouchMode::BeganTouch, false, true, "Player", 1, 1, false},
        {"end", TriggerTouchMode::EndTouch, false, true, "Player", 0, 1, false},
        {"both", TriggerTouchMode::BeganAndEndTouch, false, true, "Player", 1, 2, false},
        // Switched off by its first run, it ignores the exit and stays touching.
        {"both, once", TriggerTouchMode::BeganAndEndTouch, true, true, "Player", 1, 1, true},
        {"began, once", TriggerTouchMode::BeganTouch, true, true, "Player", 1, 1, true},
        {"untagged, began", TriggerTouchMode::BeganTouch, false, true, "Untagged", 0, 0, false},
        {"untagged, both", TriggerTouchMode::BeganAndEndTouch, false, true, "Untagged", 0, 0, false},
        {"another tag", TriggerTouchMode::BeganAndEndTouch, false, true, "player", 0, 0, false},
        {"no tag test, both", TriggerTouchMode::BeganAndEndTouch, false, false, "Untagged", 1, 2, false},
        {"no tag test, end", TriggerTouchMode::EndTouch, false, false, "Untagged", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is shared by the cases, so its log has to start empty for the totals to hold.
        target.log->times.clear();
        MakeTrigger();
        trigger->touchMode = c.mode;
        trigger->isOnce = c.once;
        trigger->isCheckForTag = c.checkTag;
        const auto body = Body("Creature", c.tag);
        trigger->OnTriggerEnter(body);
        EXPECT_EQ(Runs(), c.afterEnter);
        trigger->OnTriggerExit(body);
        EXPECT_EQ(Runs(), c.afterExit);
        EXPECT_EQ(trigger->IsTouching(), c.touchingAfterExit);
        Platform::Object::DestroyImmediate(body->gameObject());
        // The plate goes with its case, so its trigger does not stay in the scene beside the next
        // one.
        Platform::Object::DestroyImmediate(zone);
    }
}

TEST_F(TriggerTest, OneTouchAtATime) {
    trigger->touchMode = TriggerTouchMode::BeganAndEndTouch;
    const auto first = Body("First", "Player");
    const auto second = Body("Second", "Player");
    trigger->OnTriggerEnter(first);
    trigger->OnTriggerEnter(second); // ignored: already touching
    EXPECT_EQ(Runs(), 1u);
    // The second collider neither starts a run nor replaces the object that began the touch.
    EXPECT_EQ(trigger->currentObject, Platform::RefTo(first->gameObject()));
    // Whichever tagged collider leaves first ends the touch.
    trigger->OnTriggerExit(second);
    EXPECT_EQ(Runs(), 2u);
    EXPECT_FALSE(trigger->IsTouching());
    trigger->OnTriggerExit(first); // not touching any more
    EXPECT_EQ(Runs(), 2u);
    // The caller handed to the run is the collider's object.
    EXPECT_EQ(target.log->callers[0], "First");
}

TEST_F(TriggerTest, AnInactiveTriggerIgnoresContactsAndCalls) {
    trigger->isActive = false;
    const auto body = Body("Creature", "Player");
    trigger->OnTriggerEnter(body);
    trigger->OnTriggerExit(body);
    // Being inactive blocks a direct call as well as the contacts, and the refusal is reported as
    // false.
    EXPECT_FALSE(trigger->CallAction(Platform::RefTo(body->gameObject()), {}, {}));
    EXPECT_EQ(Runs(), 0u);
}

TEST_F(TriggerTest, ACallRunsItsOwnListNotItsReceivers) {
    auto own = zone->AddComponent<CallLog>();
    // The log was added after the trigger woke, so waking it by hand is what makes the log a
    // receiver. Without this step the empty log below would prove nothing.
    trigger->Awake(); // collects the receiver added after it
    EXPECT_TRUE(trigger->CallAction(zone, {}, {}));
    EXPECT_EQ(Runs(), 1u);
    EXPECT_TRUE(own->times.empty());
}

TEST_F(TriggerTest, TheCreatureWalkingOverThePlateStartsTheList) {
    auto box = zone->AddComponent<Platform::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({2, 2, 2});
    auto creature = Platform::GameObject::Create("Creature");
    creature->setTag("Player");
    creature->AddComponent<Platform::SphereCollider>();
    creature->AddComponent<Platform::Rigidbody>()->setIsKinematic(true);
    // The creature moves along X from -5 to 5 in steps of one, and the box spans -1 to 1. It is
    // inside for several frames, yet the list runs once.
    for (int i = 0; i <= 10; ++i) {
        creature->transform().setPosition({-5.0f + static_cast<float>(i), 0, 0});
        Platform::PlayerLoop::RunFrame(kFrame);
    }
    Frames(2);
    EXPECT_EQ(target.log->times.size(), 1u);
    EXPECT_TRUE(trigger->IsEndTouch());
}

class EntityActivatorTest : public TriggerKitTest {};

TEST_F(EntityActivatorTest, HidesItselfOnStartAndAppearsWithItsEntityOnce) {
    auto prop = Platform::GameObject::Create("Bonus");
    auto entity = prop->AddComponent<Hivekit::Core::KivEntity>();
    auto behaviour = prop->AddComponent<Zumbrat::InteractiveBehaviour>();
    behaviour->isActive = true;
    auto activator = prop->AddComponent<Zumbrat::EntityActivatorAction>();
    activator->disableOnStart = true;
    int registered = 0;
    entity->EventAddedToEngine.Add([&registered](Hivekit::Core::KivEntity&) { ++registered; });
    // The behaviour woke before the activator was added, so without this call it would have no
    // receiver and nothing would bring the object back.
    behaviour->Awake(); // collects the activator added after it
    Frames(1);
    EXPECT_FALSE(prop->activeSelf());

    EXPECT_TRUE(behaviour->CallAction({}, {}, {}));
    // A second call is accepted too, but the entity is already in the engine and is not registered
    // again.
    EXPECT_TRUE(behaviour->CallAction({}, {}, {}));
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(entity->IsAddedToEngine());
    EXPECT_EQ(registered, 1);
}

TEST_F(EntityActivatorTest, ATargetInactiveSinceLoadHasNoReceiversUntilItWakes) {
    // As a loaded scene leaves it: an object that was never active, so nothing on it woke.
    auto prop = Platform::GameObject::Create("Hidden");
    // The object is switched off before its components are added. Added to an active object, they
    // would have woken at once.
    prop->SetActive(false);
    auto entity = prop->AddComponent<Hivekit::Core::KivEntity>();
    auto behaviour = prop->AddComponent<Zumbrat::InteractiveBehaviour>();
    behaviour->isActive = true;
    auto activator = prop->AddComponent<Zumbrat::EntityActivatorAction>();
    // The rest of the test depends on this, since a behaviour that had woken would already know
    // its receivers.
    ASSERT_FALSE(behaviour->awoken());

    auto owner = Platform::GameObject::Create("Switch");
    auto list = owner->AddComponent<Zumbrat::ActionList>();
    Target after = MakeTarget("After");
    ActionItem first;
    first.target = behaviour;
    list->list = {first, Item(after, 0.0f)};
    list->CallAction(owner);
    Frames(4);
    // The call reached no receiver, and the run went on to the next item.
    EXPECT_FALSE(prop->activeSelf());
    // The second item shows that the run was not stopped by a target without receivers.
    EXPECT_EQ(after.log->times.size(), 1u);

    // Called directly, the activator takes its entity when it needs it.
    EXPECT_TRUE(activator->CallAction({}, {}, {}));
    // Switching the object on also wakes the behaviour, and that is when it collects the activator
    // as its one receiver.
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(entity->IsAddedToEngine());
    // Awake now, the behaviour reaches the activator.
    EXPECT_EQ(behaviour->Receivers().size(), 1u);
}

} // namespace
