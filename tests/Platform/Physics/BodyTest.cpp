#include "Platform/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform::Physics;

namespace {

constexpr float kStep = 0.02f;

ColliderId Ground(PhysicsWorld& aWorld) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box({200, 1, 200});
    d.pose.position = {0, -0.5f, 0};
    return aWorld.CreateCollider(d);
}

ColliderId Prop(PhysicsWorld& aWorld, ShapeDesc aShape, glm::vec3 aPosition, BodyDesc aBody = {}) {
    ColliderDesc d;
    d.shape = std::move(aShape);
    d.pose.position = aPosition;
    const ColliderId id = aWorld.CreateCollider(d);
    aWorld.AttachBody(id, aBody);
    return id;
}

TEST(RigidBody, FallsUnderGravity) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), glm::vec3(0, -9.81f, 0));
    const ColliderId id = Prop(world, ShapeDesc::Sphere(0.5f), {0, 100, 0});
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    // One second of free fall: v = g t, semi-implicit Euler drops slightly more than g t^2 / 2.
    EXPECT_NEAR(world.velocity(id).y, -9.81f, 1e-3f);
    EXPECT_NEAR(world.pose(id).position.y, 100.0f - 0.5f * 9.81f * 1.02f, 1e-2f);
}

TEST(RigidBody, PropsDroppedOnTheGroundComeToRestAndSleep) {
    PhysicsWorld world;
    Ground(world);
    std::vector<ColliderId> props;
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i % 5) * 3.0f;
        const float z = static_cast<float>(i / 5) * 3.0f;
        if (i % 3 == 0) props.push_back(Prop(world, ShapeDesc::Box({1, 1, 1}), {x, 2.0f + 0.25f * i, z}));
        else if (i % 3 == 1) props.push_back(Prop(world, ShapeDesc::Sphere(0.5f), {x, 2.0f + 0.25f * i, z}));
        else props.push_back(Prop(world, ShapeDesc::Capsule(0.5f, 2, CapsuleDirection::X), {x, 2.0f + 0.25f * i, z}));
    }
    for (int i = 0; i < 500; ++i) {
        world.Step(kStep);
        if (world.awakeBodies().empty()) break;
    }
    EXPECT_TRUE(world.awakeBodies().empty());
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_TRUE(world.IsSleeping(props[i])) << i;
        const float y = world.pose(props[i]).position.y;
        EXPECT_NEAR(y, 0.5f, 0.05f) << i; // every shape here rests with its centre 0.5 up
    }
}

TEST(RigidBody, DragFiftyStopsABody) {
    PhysicsWorld world;
    BodyDesc body;
    body.useGravity = false;
    body.velocity = {10, 0, 0};
    const ColliderId fast = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 10, 0}, body);
    body.drag = 50;
    const ColliderId damped = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 10, 10}, body);
    world.Step(kStep);
    // Each 0.02 s step multiplies the speed by 1 / (1 + 50 * 0.02).
    EXPECT_NEAR(world.velocity(damped).x, 5.0f, 1e-3f);
    for (int i = 0; i < 25; ++i) world.Step(kStep);
    EXPECT_LT(world.velocity(damped).x, 1e-5f);
    EXPECT_LT(world.pose(damped).position.x, 0.21f);
    EXPECT_NEAR(world.velocity(fast).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.pose(fast).position.x, 5.2f, 1e-3f);

    world.setDrag(damped, 0);
    world.setVelocity(damped, {1, 0, 0});
    world.Step(kStep);
    EXPECT_NEAR(world.velocity(damped).x, 1.0f, 1e-4f);
}

TEST(RigidBody, GravitySwitchAndKinematicSwitch) {
    PhysicsWorld world;
    BodyDesc body;
    body.useGravity = false;
    const ColliderId id = Prop(world, ShapeDesc::Sphere(0.5f), {0, 10, 0}, body);
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    EXPECT_FLOAT_EQ(world.pose(id).position.y, 10.0f);

    world.setUseGravity(id, true);
    world.Step(kStep);
    EXPECT_LT(world.velocity(id).y, 0.0f);

    world.setKinematic(id, true);
    EXPECT_TRUE(world.isKinematic(id));
    const float y = world.pose(id).position.y;
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    EXPECT_FLOAT_EQ(world.pose(id).position.y, y);
    EXPECT_EQ(world.velocity(id), glm::vec3(0.0f));
}

TEST(RigidBody, KinematicBodyMovedByItsPosePushesADynamicOne) {
    PhysicsWorld world;
    Ground(world);
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    const ColliderId pusher = Prop(world, ShapeDesc::Box({1, 1, 1}), {-2, 0.5f, 0}, kinematic);
    const ColliderId box = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0});
    for (int i = 0; i < 200; ++i) world.Step(kStep); // let the box settle and sleep
    ASSERT_TRUE(world.IsSleeping(box));

    for (int i = 0; i < 100; ++i) {
        world.setPose(pusher, Pose{{-2.0f + 0.04f * static_cast<float>(i + 1), 0.5f, 0}, {}});
        world.Step(kStep);
    }
    // The pusher's front face is at x 2.5; the box is ahead of it.
    EXPECT_GT(world.pose(box).position.x, 2.5f);
    EXPECT_FLOAT_EQ(world.pose(pusher).position.x, 2.0f);
}

TEST(RigidBody, ScaledPropFollowsItsNewSize) {
    PhysicsWorld world;
    Ground(world);
    const ColliderId id = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0});
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    world.setScale(id, glm::vec3(2.0f));
    world.setPose(id, Pose{{0, 1.0f, 0}, {}});
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    EXPECT_NEAR(world.pose(id).position.y, 1.0f, 0.02f);
    const auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 0.03f);
}

} // namespace
