/*
 * Steps a small physics world and checks which trigger events each step leaves behind. The shared
 * scene holds one static trigger box and one kinematic sphere; a test moves the sphere along x,
 * steps once and reads the event list. That list covers only the latest step, so it has to be read
 * before the next one. Later tests change flags, layers or lifetime between steps and watch what
 * becomes of the overlapping pair.
 */
#include "Platform/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

using namespace Platform::Physics;

namespace {

constexpr float kStep = 0.02f;

struct TriggerScene {
    PhysicsWorld world;
    ColliderId trigger;
    ColliderId mover;
    int triggerTag = 1;
    int moverTag = 2;

    TriggerScene() {
        ColliderDesc t;
        t.shape = ShapeDesc::Box({2, 2, 2});
        t.isTrigger = true;
        t.userData = &triggerTag;
        trigger = world.CreateCollider(t);

        ColliderDesc m;
        m.shape = ShapeDesc::Sphere(0.5f);
        m.pose.position = {-5, 0, 0};
        m.userData = &moverTag;
        mover = world.CreateCollider(m);
        BodyDesc body;
        body.isKinematic = true;
        world.AttachBody(mover, body);
    }

    void MoveTo(float aX) {
        world.setPose(mover, Pose{{aX, 0, 0}, {}});
        world.Step(kStep);
    }
};

TEST(Trigger, EnterOnceThenExitOnce) {
    TriggerScene s;
    s.MoveTo(-3);
    EXPECT_TRUE(s.world.triggerEvents().empty());

    // The sphere now spans -1.7 to -0.7 and overlaps the box by 0.3; at -3 its near edge was still
    // at -2.5.
    s.MoveTo(-1.2f);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    const TriggerEvent e = s.world.triggerEvents()[0];
    EXPECT_EQ(e.kind, TriggerEvent::Kind::Enter);
    // Either collider may come first in an event, so the tag is then looked up on whichever side
    // holds the trigger.
    EXPECT_TRUE((e.a == s.trigger && e.b == s.mover) || (e.a == s.mover && e.b == s.trigger));
    EXPECT_TRUE(e.a == s.trigger ? e.userDataA == &s.triggerTag : e.userDataB == &s.triggerTag);

    s.MoveTo(0);
    EXPECT_TRUE(s.world.triggerEvents().empty()); // staying inside is no event

    s.MoveTo(3);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    EXPECT_EQ(s.world.triggerEvents()[0].kind, TriggerEvent::Kind::Exit);
    s.MoveTo(4);
    EXPECT_TRUE(s.world.triggerEvents().empty());
}

TEST(Trigger, AColliderMadeATriggerLaterReportsWhatIsInsideIt) {
    TriggerScene s;
    s.world.setTrigger(s.trigger, false);
    s.MoveTo(0);
    EXPECT_TRUE(s.world.triggerEvents().empty()); // a solid collider reports nothing

    s.world.setTrigger(s.trigger, true);
    s.MoveTo(0.1f);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    EXPECT_EQ(s.world.triggerEvents()[0].kind, TriggerEvent::Kind::Enter);

    s.world.setTrigger(s.trigger, false); // the pair ends without an exit
    // This step also carries the sphere out of the box, and even so no exit may be reported.
    s.MoveTo(3);
    EXPECT_TRUE(s.world.triggerEvents().empty());
}

TEST(Trigger, StaticCollidersNeverTouchTriggers) {
    TriggerScene s;
    ColliderDesc wall;
    wall.shape = ShapeDesc::Box({1, 1, 1});
    s.world.CreateCollider(wall); // static, inside the trigger
    s.world.Step(kStep);
    EXPECT_TRUE(s.world.triggerEvents().empty());
}

TEST(Trigger, ControllerCountsAsCollider) {
    TriggerScene s;
    ControllerDesc c;
    c.pose.position = {0, -1, 0};
    s.world.CreateController(c);
    s.world.Step(kStep);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    EXPECT_EQ(s.world.triggerEvents()[0].kind, TriggerEvent::Kind::Enter);
}

TEST(Trigger, LayerMatrixFiltersPairs) {
    TriggerScene s;
    PhysicsLayers layers;
    ASSERT_TRUE(layers.SetLayerName(8, "Props"));
    // The trigger stays on its default layer, 0, so this one matrix entry parts it from the sphere
    // on layer 8.
    layers.SetCollides(0, 8, false);
    s.world.setLayers(layers);
    s.world.setLayer(s.mover, 8);
    s.MoveTo(0);
    EXPECT_TRUE(s.world.triggerEvents().empty());
}

TEST(Trigger, DisablingOrDestroyingEndsThePairWithoutExit) {
    TriggerScene s;
    s.MoveTo(0);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    s.world.setEnabled(s.mover, false);
    s.world.Step(kStep);
    EXPECT_TRUE(s.world.triggerEvents().empty());
    // The sphere has not moved, so a new Enter shows that disabling it had dropped the pair.
    s.world.setEnabled(s.mover, true);
    s.world.Step(kStep);
    ASSERT_EQ(s.world.triggerEvents().size(), 1u);
    EXPECT_EQ(s.world.triggerEvents()[0].kind, TriggerEvent::Kind::Enter);
    s.world.DestroyCollider(s.mover);
    s.world.Step(kStep);
    EXPECT_TRUE(s.world.triggerEvents().empty());
}

} // namespace
