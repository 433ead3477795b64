#include "Platform/Physics/PhysicsLayers.h"
#include "Platform/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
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

// A body that has stayed still for the world's rest window (0.4 s, twenty fixed steps) falls
// asleep, and not before; one that keeps moving stays awake however long it moves.
TEST(RigidBody, AWokenPropAtRestSleepsAfterTheRestWindowAndNotBefore) {
    PhysicsWorld world;
    Ground(world);
    const ColliderId prop = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0});
    for (int i = 0; i < 300 && !world.IsSleeping(prop); ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsSleeping(prop));

    world.WakeUp(prop);
    for (int step = 1; step <= 20; ++step) {
        world.Step(kStep);
        ASSERT_FALSE(world.IsSleeping(prop)) << "asleep after " << step << " steps";
    }
    // The island it is in goes to sleep at the next step's island pass.
    for (int step = 0; step < 2 && !world.IsSleeping(prop); ++step) world.Step(kStep);
    EXPECT_TRUE(world.IsSleeping(prop));
    EXPECT_NEAR(world.pose(prop).position.y, 0.5f, 0.01f);
}

TEST(RigidBody, AMovingPropStaysAwakePastTheRestWindow) {
    PhysicsWorld world;
    Ground(world);
    BodyDesc floating;
    floating.useGravity = false;
    floating.velocity = {2, 0, 0};
    const ColliderId drifting = Prop(world, ShapeDesc::Sphere(0.5f), {0, 5, 0}, floating);
    const ColliderId falling = Prop(world, ShapeDesc::Box({1, 1, 1}), {5, 30, 0});
    for (int step = 1; step <= 100; ++step) { // 2 s: still falling (30 m take about 2.5 s)
        world.Step(kStep);
        ASSERT_FALSE(world.IsSleeping(drifting)) << "asleep after " << step << " steps";
        ASSERT_FALSE(world.IsSleeping(falling)) << "asleep after " << step << " steps";
    }
    EXPECT_NEAR(world.pose(drifting).position.x, 4.0f, 0.01f);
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

// The scene's sync gives a moved collider its scale and pose in one write. It leaves every kind
// of collider as the two writes in turn would: a static one and a dynamic one jump, and a
// kinematic one takes its new size where it stood and moves to the new pose in the next step,
// pushing the sleeping crate beside it out of its way.
struct ScaleAndPoseCase {
    const char* name;
    bool body;
    bool kinematic;
};

class ScaleAndPose : public ::testing::TestWithParam<ScaleAndPoseCase> {};

TEST_P(ScaleAndPose, OneWriteLeavesWhatTheTwoWritesLeave) {
    const ScaleAndPoseCase c = GetParam();
    struct Run {
        PhysicsWorld world;
        ColliderId subject;
        ColliderId crate;
    };
    auto build = [&c](Run& aRun) {
        Ground(aRun.world);
        ColliderDesc d;
        d.shape = ShapeDesc::Box({1, 1, 1});
        d.pose.position = {0, 0.5f, 0};
        aRun.subject = aRun.world.CreateCollider(d);
        if (c.body) {
            BodyDesc body;
            body.isKinematic = c.kinematic;
            aRun.world.AttachBody(aRun.subject, body);
        }
        aRun.crate = Prop(aRun.world, ShapeDesc::Box({1, 1, 1}), {1.3f, 0.5f, 0});
        for (int i = 0; i < 30; ++i) aRun.world.Step(kStep);
    };
    Run two;
    Run one;
    build(two);
    build(one);
    const Pose moved{{0.4f, 0.75f, 0}, glm::angleAxis(0.1f, glm::vec3(0, 1, 0))};
    two.world.setScale(two.subject, glm::vec3(1.5f));
    two.world.setPose(two.subject, moved);
    one.world.setScaleAndPose(one.subject, glm::vec3(1.5f), moved);
    for (int step = 0; step < 10; ++step) {
        for (Run* run : {&two, &one}) run->world.Step(kStep);
        for (ColliderId Run::*id : {&Run::subject, &Run::crate}) {
            const Pose a = two.world.pose(two.*id);
            const Pose b = one.world.pose(one.*id);
            ASSERT_EQ(a.position, b.position) << "step " << step;
            ASSERT_EQ(a.rotation, b.rotation) << "step " << step;
            ASSERT_EQ(two.world.velocity(two.*id), one.world.velocity(one.*id)) << "step " << step;
        }
    }
    EXPECT_EQ(one.world.scale(one.subject), glm::vec3(1.5f));
    if (c.kinematic) {
        EXPECT_GT(one.world.pose(one.crate).position.x, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Colliders, ScaleAndPose,
                         ::testing::Values(ScaleAndPoseCase{"Static", false, false},
                                           ScaleAndPoseCase{"Dynamic", true, false},
                                           ScaleAndPoseCase{"Kinematic", true, true}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The growth rescales the whole world about the creature, frame by frame: every collider under
// it takes a new scale and pose, the ground and the props resting on it alike.
class Rescaled {
public:
    explicit Rescaled(PhysicsWorld& aWorld) : _world(aWorld) {}
    void Add(ColliderId aId) {
        _ids.push_back(aId);
        _from.push_back(_world.pose(aId));
        _scale.push_back(_world.scale(aId));
    }
    // Everything added, scaled by aFactor about aPivot from where it was when added.
    void ScaleAbout(glm::vec3 aPivot, float aFactor) {
        for (std::size_t i = 0; i < _ids.size(); ++i)
            _world.setScaleAndPose(_ids[i], _scale[i] * aFactor, Pose{Where(i, aPivot, aFactor), _from[i].rotation});
    }
    glm::vec3 Where(std::size_t aIndex, glm::vec3 aPivot, float aFactor) const {
        return aPivot + aFactor * (_from[aIndex].position - aPivot);
    }

private:
    PhysicsWorld& _world;
    std::vector<ColliderId> _ids;
    std::vector<Pose> _from;
    std::vector<glm::vec3> _scale;
};

// Props asleep on their ground sleep on through the rescale, and lie where it put them, on the
// ground and on each other, when they wake.
TEST(RigidBody, SleepingPropsRescaledWithTheirGroundSleepOnAndLieStillWhenWoken) {
    PhysicsWorld world;
    const ColliderId ground = Ground(world);
    const std::vector<ColliderId> props = {
        Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0}),
        Prop(world, ShapeDesc::Box({1, 1, 1}), {4, 0.5f, 0}),
        Prop(world, ShapeDesc::Box({1, 1, 1}), {4.1f, 1.5f, 0}), // on the one below
        Prop(world, ShapeDesc::Capsule(0.5f, 2, CapsuleDirection::X), {-4, 0.5f, 3}),
        Prop(world, ShapeDesc::Sphere(0.5f), {2, 0.5f, -4}),
    };
    for (int i = 0; i < 300; ++i) {
        world.Step(kStep);
        if (world.awakeBodies().empty()) break;
    }
    for (ColliderId id : props) ASSERT_TRUE(world.IsSleeping(id));
    Rescaled rescaled(world);
    rescaled.Add(ground);
    for (ColliderId id : props) rescaled.Add(id);

    const glm::vec3 pivot{3, 0, 2};
    for (int frame = 1; frame <= 20; ++frame) {
        rescaled.ScaleAbout(pivot, 1.0f - 0.025f * static_cast<float>(frame));
        world.Step(kStep);
        for (std::size_t i = 0; i < props.size(); ++i) ASSERT_TRUE(world.IsSleeping(props[i])) << "prop " << i;
    }
    for (std::size_t i = 0; i < props.size(); ++i) {
        const glm::vec3 expected = rescaled.Where(i + 1, pivot, 0.5f);
        EXPECT_LT(glm::length(world.pose(props[i]).position - expected), 1e-4f) << "prop " << i;
    }
    // Their contacts shrank with them: woken, they neither sink, pop up nor slide.
    for (ColliderId id : props) world.WakeUp(id);
    float fastest = 0.0f;
    for (int step = 0; step < 25; ++step) {
        world.Step(kStep);
        for (ColliderId id : props) fastest = std::max(fastest, glm::length(world.velocity(id)));
    }
    EXPECT_LT(fastest, 0.01f); // stale contacts, half as deep again, threw them up at 2 m/s
    for (std::size_t i = 0; i < props.size(); ++i) {
        const glm::vec3 expected = rescaled.Where(i + 1, pivot, 0.5f);
        EXPECT_LT(glm::length(world.pose(props[i]).position - expected), 2e-4f) << "prop " << i;
    }
}

// A sleeping prop rescaled without all it touches or comes to touch wakes in the next step and
// settles where it belongs.
struct RescaleWakeCase {
    const char* name;
    glm::vec3 pivot;
    float factor;
    bool groundRescaled;
    float restingY;  // where the prop's centre comes to rest
    float maxRightX; // the greatest x its right face may reach
};

class SleepingPropRescaled : public ::testing::TestWithParam<RescaleWakeCase> {};

TEST_P(SleepingPropRescaled, WakesWhenSomethingItMeetsIsNotRescaledWithIt) {
    const RescaleWakeCase c = GetParam();
    PhysicsWorld world;
    const ColliderId ground = Ground(world);
    // A shelf and a wall that stay as they are; the prop in the middle case lies on the shelf.
    ColliderDesc shelf;
    shelf.shape = ShapeDesc::Box({2, 1, 2});
    shelf.pose.position = {-10, 0.5f, 0};
    world.CreateCollider(shelf);
    ColliderDesc wall;
    wall.shape = ShapeDesc::Box({1, 4, 4});
    wall.pose.position = {2.5f, 2, 0};
    world.CreateCollider(wall);
    const bool onShelf = std::string(c.name) == "OnAShelfThatStays";
    const ColliderId prop = Prop(world, ShapeDesc::Box({1, 1, 1}), onShelf ? glm::vec3(-10, 1.5f, 0) : glm::vec3(0, 0.5f, 0));
    for (int i = 0; i < 300 && !world.IsSleeping(prop); ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsSleeping(prop));

    Rescaled rescaled(world);
    if (c.groundRescaled) rescaled.Add(ground);
    rescaled.Add(prop);
    rescaled.ScaleAbout(c.pivot, c.factor);
    world.Step(kStep);
    EXPECT_FALSE(world.IsSleeping(prop));
    for (int i = 0; i < 300 && !world.IsSleeping(prop); ++i) world.Step(kStep);
    EXPECT_TRUE(world.IsSleeping(prop));
    const glm::vec3 at = world.pose(prop).position;
    EXPECT_NEAR(at.y, c.restingY, 0.01f);
    EXPECT_LE(at.x + 0.5f * c.factor, c.maxRightX + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Rescales, SleepingPropRescaled,
    ::testing::Values(
        // Grown about a point on the ground below it, the prop is lifted off the shelf it lay on.
        RescaleWakeCase{"OnAShelfThatStays", {-10, 0, 0}, 1.5f, true, 1.75f, 100.0f},
        // Shrunk without its ground about a point above it, it would hang in the air.
        RescaleWakeCase{"WithoutItsGround", {0, 3, 0}, 0.5f, false, 0.25f, 100.0f},
        // Moved into the wall, which the ground's rescale does not take along.
        RescaleWakeCase{"IntoAWallThatStays", {10, 0, 0}, 0.8f, true, 0.4f, 2.0f}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The round props of the levels (bins, barrels, lamps) are upright capsules on a ground box as
// wide as a level. Woken again and again, as the creature passing by wakes them, each one
// stays standing and falls asleep again.
struct StandingCase {
    const char* name;
    glm::vec3 scale; // of a unit capsule: radius 0.5, height 2
    float groundWidth;
};

class UprightCapsule : public ::testing::TestWithParam<StandingCase> {};

TEST_P(UprightCapsule, StaysStandingWhenWokenAndSleepsAgain) {
    const StandingCase c = GetParam();
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({1, 1, 1});
    ground.scale = {c.groundWidth, 1, c.groundWidth};
    ground.pose.position = {0, -0.5f, 0};
    world.CreateCollider(ground);
    std::vector<ColliderId> props;
    for (int i = 0; i < 12; ++i) {
        ColliderDesc d;
        d.shape = ShapeDesc::Capsule(0.5f, 2.0f);
        d.scale = c.scale;
        d.pose.position = {1.5f + 1.37f * static_cast<float>(i), c.scale.y, -4.5f + 0.71f * static_cast<float>(i)};
        d.pose.rotation = glm::angleAxis(glm::radians(3.0f * static_cast<float>(i)), glm::vec3(0, 1, 0));
        props.push_back(world.CreateCollider(d));
        world.AttachBody(props.back(), BodyDesc{});
    }
    for (int step = 0; step < 1500; ++step) { // 30 s, woken every 2 s
        if (step % 100 == 0)
            for (ColliderId id : props) world.WakeUp(id);
        world.Step(kStep);
        for (std::size_t i = 0; i < props.size(); ++i) {
            const glm::vec3 up = world.pose(props[i]).rotation * glm::vec3(0, 1, 0);
            ASSERT_GT(up.y, 0.999f) << "prop " << i << " tipped at step " << step;
        }
    }
    for (int step = 0; step < 150; ++step) world.Step(kStep);
    for (std::size_t i = 0; i < props.size(); ++i) EXPECT_TRUE(world.IsSleeping(props[i])) << "prop " << i;
}

INSTANTIATE_TEST_SUITE_P(RoundProps, UprightCapsule,
                         ::testing::Values(StandingCase{"BinOnASmallGround", {0.4f, 0.29f, 0.4f}, 40},
                                           StandingCase{"BinOnALevelWideGround", {0.4f, 0.29f, 0.4f}, 1955},
                                           StandingCase{"LampOnASmallGround", {0.08f, 0.74f, 0.08f}, 40},
                                           StandingCase{"LampOnALevelWideGround", {0.08f, 0.74f, 0.08f}, 1955}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A lamp knocked onto its side rolls to a stop and sleeps instead of rolling on for as long as
// its angular drag alone would take.
TEST(RigidBody, CapsuleRollingOnItsSideComesToRest) {
    PhysicsWorld world;
    Ground(world);
    const ColliderId lamp =
        Prop(world, ShapeDesc::Capsule(0.04f, 1.48f, CapsuleDirection::X), {0, 0.04f, 0});
    world.setAngularVelocity(lamp, {0, 0, -10});
    int step = 0;
    for (; step < 500 && !world.IsSleeping(lamp); ++step) world.Step(kStep);
    EXPECT_TRUE(world.IsSleeping(lamp)) << "still rolling after 10 s";
    EXPECT_NEAR(world.pose(lamp).position.y, 0.04f, 0.01f);
}


// The step simulates only the bodies the world knows to be awake, so every way of waking a
// sleeping prop must reach it: after each, the next step moves the prop as it should and lists
// it among the awake bodies, while a prop beside it sleeps on.
struct WakeCase {
    const char* name;
    void (*wake)(PhysicsWorld&, ColliderId);
    glm::vec3 moved; // the sign of the move expected along each axis over ten steps (0: none)
};

class SleepingProp : public ::testing::TestWithParam<WakeCase> {};

TEST_P(SleepingProp, WakesAndMovesThroughEachWayOfWakingIt) {
    const WakeCase c = GetParam();
    PhysicsWorld world;
    Ground(world);
    const ColliderId prop = Prop(world, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0});
    const ColliderId other = Prop(world, ShapeDesc::Box({1, 1, 1}), {5, 0.5f, 0});
    for (int i = 0; i < 300 && !(world.IsSleeping(prop) && world.IsSleeping(other)); ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsSleeping(prop));
    ASSERT_TRUE(world.IsSleeping(other));
    const glm::vec3 before = world.pose(prop).position;

    c.wake(world, prop);
    world.Step(kStep);
    EXPECT_FALSE(world.IsSleeping(prop));
    EXPECT_EQ(world.awakeBodies(), std::vector<ColliderId>{prop});
    for (int i = 0; i < 9; ++i) world.Step(kStep);
    const glm::vec3 move = world.pose(prop).position - before;
    for (int axis = 0; axis < 3; ++axis) {
        if (c.moved[axis] == 0.0f) EXPECT_NEAR(move[axis], 0.0f, 0.01f) << "axis " << axis;
        else EXPECT_GT(move[axis] * c.moved[axis], 0.05f) << "axis " << axis;
    }
    EXPECT_TRUE(world.IsSleeping(other));
}

INSTANTIATE_TEST_SUITE_P(
    WaysOfWaking, SleepingProp,
    ::testing::Values(
        WakeCase{"WakeUp", [](PhysicsWorld& w, ColliderId id) { w.WakeUp(id); }, {0, 0, 0}},
        WakeCase{"Velocity", [](PhysicsWorld& w, ColliderId id) { w.setVelocity(id, {3, 0, 0}); }, {1, 0, 0}},
        WakeCase{"Pose", [](PhysicsWorld& w, ColliderId id) { w.setPose(id, Pose{{0, 3, 0}, {}}); }, {0, 1, 0}},
        WakeCase{"GravityOff", [](PhysicsWorld& w, ColliderId id) { w.setUseGravity(id, false); }, {0, 0, 0}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// --- Layer changes ---

// A sleeping crate on the ground moved to another layer, with or without a post of the creature's
// layer standing beside it, then swept at by a kinematic pusher of that layer. A change that
// pairs the crate with what it was paired with before leaves it asleep and its contacts as they
// were; one that ends or starts a pair goes through the broadphase. Either way the new layer
// decides what meets the crate from then on.
constexpr int kPlayer = 9;
constexpr int kProps = 10;  // meets the player
constexpr int kEdible = 11; // does not
constexpr int kGhost = 12;  // meets nothing, not even the ground

struct LayerChangeCase {
    const char* name;
    int from;
    int to;
    bool post;      // a post of the player's layer beside it (its bounds meet the crate's)
    bool sleepsOn;  // still asleep after the step that follows the change
    bool pushed;    // pushed along by the pusher passing through its place
    bool falls;     // falls through the ground
};

class LayerChange : public ::testing::TestWithParam<LayerChangeCase> {};

TEST_P(LayerChange, KeepsTheCratesSleepOnlyWhenItsPairsStayAndAppliesTheNewLayerFromThenOn) {
    const LayerChangeCase c = GetParam();
    PhysicsWorld world;
    PhysicsLayers layers;
    layers.SetCollides(kPlayer, kEdible, false);
    for (int layer = 0; layer < kLayerCount; ++layer) layers.SetCollides(kGhost, layer, false);
    world.setLayers(layers);
    Ground(world);
    ColliderDesc crate;
    crate.shape = ShapeDesc::Box({1, 1, 1});
    crate.pose.position = {0, 0.5f, 0};
    crate.layer = c.from;
    const ColliderId id = world.CreateCollider(crate);
    world.AttachBody(id, BodyDesc{});
    ColliderDesc pusher;
    pusher.shape = ShapeDesc::Box({0.2f, 1, 2});
    pusher.pose.position = {6, 0.6f, 0};
    pusher.layer = kPlayer;
    if (c.post) {
        ColliderDesc post = pusher;
        post.pose.position = {0.62f, 0.5f, 0}; // 2 cm from the crate's right face
        world.CreateCollider(post);
    }
    const ColliderId pusherId = world.CreateCollider(pusher);
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    world.AttachBody(pusherId, kinematic);
    for (int i = 0; i < 300 && !world.IsSleeping(id); ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsSleeping(id));

    world.setLayer(id, c.to);
    world.Step(kStep);
    EXPECT_EQ(world.IsSleeping(id), c.sleepsOn);
    EXPECT_EQ(world.layer(id), c.to);
    // Queries see the new layer at once.
    const auto down = [&world](int aLayer) { return world.Raycast({0, 3, 0}, {0, -1, 0}, 5, LayerBit(aLayer)); };
    EXPECT_TRUE(down(c.to) && down(c.to)->collider == id);
    EXPECT_FALSE(down(c.from));

    // The pusher sweeps from x = 6 to x = -3 at 2 m/s, through the post.
    for (float x = 6.0f; x > -3.0f; x -= 0.04f) {
        world.setPose(pusherId, Pose{{x, 0.6f, 0}, {}});
        world.Step(kStep);
    }
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    const glm::vec3 at = world.pose(id).position;
    if (c.falls) {
        EXPECT_LT(at.y, -1.0f);
        return;
    }
    EXPECT_NEAR(at.y, 0.5f, 0.01f);
    if (c.pushed) EXPECT_LT(at.x, -2.5f);
    else EXPECT_NEAR(at.x, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerChange,
    ::testing::Values(
        // Nothing of the player's layer near: no pair changes, whichever way it goes.
        LayerChangeCase{"ToEdibleWithNothingNear", kProps, kEdible, false, true, false, false},
        LayerChangeCase{"ToPropsWithNothingNear", kEdible, kProps, false, true, true, false},
        // The post's bounds meet the crate's: the pair between them ends or starts.
        LayerChangeCase{"ToEdibleBesideThePost", kProps, kEdible, true, false, false, false},
        LayerChangeCase{"ToPropsBesideThePost", kEdible, kProps, true, false, true, false},
        // The pair with the ground ends.
        LayerChangeCase{"ToOneThatMeetsNothing", kProps, kGhost, false, false, false, true}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace

namespace {

// --- Bodies placed at rest ---

// Twice the sine of half the angle between two rotations (the angle itself, for small ones).
float TurnBetween(glm::quat aA, glm::quat aB) {
    const glm::quat turn = aA * glm::inverse(aB);
    return 2.0f * glm::length(glm::vec3(turn.x, turn.y, turn.z));
}

ColliderId Static(PhysicsWorld& aWorld, glm::vec3 aSize, glm::vec3 aPosition, glm::quat aRotation = {1, 0, 0, 0}) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box(aSize);
    d.pose = Pose{aPosition, aRotation};
    return aWorld.CreateCollider(d);
}

ColliderId Body(PhysicsWorld& aWorld, ShapeDesc aShape, glm::vec3 aPosition, glm::quat aRotation = {1, 0, 0, 0},
                glm::vec3 aScale = glm::vec3(1.0f)) {
    ColliderDesc d;
    d.shape = std::move(aShape);
    d.pose = Pose{aPosition, aRotation};
    d.scale = aScale;
    const ColliderId id = aWorld.CreateCollider(d);
    aWorld.AttachBody(id, BodyDesc{});
    return id;
}

// A box lying on a slope of aDegrees (the slope's top face through the origin).
std::vector<ColliderId> BoxOnASlope(PhysicsWorld& aWorld, float aDegrees) {
    const glm::quat tilt = glm::angleAxis(glm::radians(aDegrees), glm::vec3(0, 0, 1));
    Static(aWorld, {40, 1, 40}, tilt * glm::vec3(0, -0.5f, 0), tilt);
    return {Body(aWorld, ShapeDesc::Box({1, 1, 1}), tilt * glm::vec3(0, 0.5f, 0), tilt)};
}

// A plank of 2 m standing on the ground, leaning aDegrees from upright against a wall whose
// face is the plane x = 0, a tenth of a millimetre into both (as props are placed: the contact
// tests report no contact for two boxes that only touch, and the plank would drop onto it).
std::vector<ColliderId> PlankAgainstAWall(PhysicsWorld& aWorld, float aDegrees) {
    Ground(aWorld);
    Static(aWorld, {1, 6, 4}, {0.5f, 3, 0});
    const float a = glm::radians(aDegrees);
    const glm::vec3 centre(1e-4f - (std::sin(a) + 0.05f * std::cos(a)), std::cos(a) + 0.05f * std::sin(a) - 1e-4f, 0);
    return {Body(aWorld, ShapeDesc::Box({0.1f, 2, 0.5f}), centre, glm::angleAxis(-a, glm::vec3(0, 0, 1)))};
}

struct ArrivalCase {
    const char* name;
    std::vector<ColliderId> (*build)(PhysicsWorld&);
    bool rests;  // comes to rest where it was placed or a few millimetres from it: sleeps within a
                 // few steps; else it moves exactly as it did
    float moved; // resting: how far each body of the case goes at most; moving: how far some
                 // body of the case goes at least
    int asleepBy = 5; // resting: the step by which it sleeps
};

// A body that joins the world at rest, or comes to rest a few millimetres from where it was
// placed, sleeps within a few steps instead of after the whole rest window, and lies where it
// would have come to rest; a body that moves on (placed in the air, on a slope too steep for
// it, leaning on something that gives way, on a stack that shifts), and bodies that lie on or
// beside one another, move step by step exactly as with every body waiting the window.
class PlacedBody : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(PlacedBody, SleepsAtOnceOnlyWhenPlacedAtRest) {
    const ArrivalCase c = GetParam();
    PhysicsWorld early;
    PhysicsWorld waiting;
    waiting.setRestOnArrival(false);
    ASSERT_TRUE(early.restOnArrival());
    const std::vector<ColliderId> bodies = c.build(early);
    ASSERT_EQ(c.build(waiting), bodies);
    std::vector<Pose> placed;
    for (ColliderId id : bodies) placed.push_back(early.pose(id));

    float moved = 0.0f;
    for (int step = 1; step <= 100; ++step) { // 2 s
        early.Step(kStep);
        waiting.Step(kStep);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Pose a = early.pose(bodies[i]);
            const Pose b = waiting.pose(bodies[i]);
            moved = std::max(moved, glm::length(b.position - placed[i].position));
            if (c.rests) {
                if (step == c.asleepBy) {
                    EXPECT_TRUE(early.IsSleeping(bodies[i])) << "body " << i;
                    EXPECT_FALSE(waiting.IsSleeping(bodies[i])) << "body " << i;
                }
                ASSERT_LT(glm::length(a.position - b.position), 5e-4f) << "body " << i << ", step " << step;
                ASSERT_LT(TurnBetween(a.rotation, b.rotation), glm::radians(0.05f)) << "body " << i << ", step " << step;
            } else {
                if (step == 5) {
                    EXPECT_FALSE(early.IsSleeping(bodies[i])) << "body " << i;
                }
                ASSERT_EQ(a.position, b.position) << "body " << i << ", step " << step;
                ASSERT_EQ(a.rotation, b.rotation) << "body " << i << ", step " << step;
                ASSERT_EQ(early.velocity(bodies[i]), waiting.velocity(bodies[i])) << "body " << i << ", step " << step;
                ASSERT_EQ(early.IsSleeping(bodies[i]), waiting.IsSleeping(bodies[i])) << "body " << i << ", step " << step;
            }
        }
    }
    // The case is what it says: resting bodies stay put, moving ones go somewhere.
    if (c.rests) EXPECT_LT(moved, c.moved);
    else EXPECT_GE(moved, c.moved);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacedBody,
    ::testing::Values(
        ArrivalCase{"BoxOnTheGround", [](PhysicsWorld& w) {
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0})};
                    },
                    true, 1e-3f},
        ArrivalCase{"BinsOnALevelWideGround", [](PhysicsWorld& w) {
                        ColliderDesc ground;
                        ground.shape = ShapeDesc::Box({1, 1, 1});
                        ground.scale = {1955, 1, 1955};
                        ground.pose.position = {0, -0.5f, 0};
                        w.CreateCollider(ground);
                        std::vector<ColliderId> bins;
                        for (int i = 0; i < 6; ++i)
                            bins.push_back(Body(w, ShapeDesc::Capsule(0.5f, 2.0f),
                                                {1.5f + 1.37f * static_cast<float>(i), 0.29f, -4.5f + 0.71f * static_cast<float>(i)},
                                                glm::angleAxis(glm::radians(7.0f * static_cast<float>(i)), glm::vec3(0, 1, 0)),
                                                {0.4f, 0.29f, 0.4f}));
                        return bins;
                    },
                    true, 1e-3f},

        // Bodies on or beside one another wait the window, as they jitter against each other.
        ArrivalCase{"CratesSideBySide", [](PhysicsWorld& w) { // a tenth of a millimetre into each other
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0}),
                                                       Body(w, ShapeDesc::Box({1, 1, 1}), {0.9999f, 0.5f, 0.3f})};
                    },
                    false, 0.0f},
        ArrivalCase{"StackOfThree", [](PhysicsWorld& w) {
                        Ground(w);
                        std::vector<ColliderId> stack;
                        for (int i = 0; i < 3; ++i) // each a tenth of a millimetre into the one below
                            stack.push_back(Body(w, ShapeDesc::Box({1, 1, 1}),
                                                 {0.02f * static_cast<float>(i), 0.5f + 0.9999f * static_cast<float>(i), 0}));
                        return stack;
                    },
                    false, 0.0f},
        ArrivalCase{"BoxOnAGentleSlope", [](PhysicsWorld& w) { return BoxOnASlope(w, 10.0f); }, true, 1e-3f},
        // Set down a few millimetres above the ground, it drops onto it and lies still there.
        ArrivalCase{"BallSetDownJustAboveTheGround", [](PhysicsWorld& w) {
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Sphere(0.5f), {0, 0.503f, 0})};
                    },
                    true, 4e-3f, 6},

        ArrivalCase{"BoxInTheAir", [](PhysicsWorld& w) {
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Box({1, 1, 1}), {0, 0.8f, 0})};
                    },
                    false, 0.25f},
        ArrivalCase{"BoxACentimetreAboveTheGround", [](PhysicsWorld& w) {
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Box({1, 1, 1}), {0, 0.51f, 0})};
                    },
                    false, 9e-3f},
        ArrivalCase{"BoxOnASteepSlope", [](PhysicsWorld& w) { return BoxOnASlope(w, 40.0f); }, false, 0.5f},
        ArrivalCase{"BallSetDownJustAboveASlope", [](PhysicsWorld& w) {
                        const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
                        Static(w, {40, 1, 40}, tilt * glm::vec3(0, -0.5f, 0), tilt);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Sphere(0.5f), tilt * glm::vec3(0, 0.503f, 0))};
                    },
                    false, 0.5f},
        // Steep, it slips a little every other step and creeps down; flat, it slides away.
        ArrivalCase{"PlankCreepingDownAWall", [](PhysicsWorld& w) { return PlankAgainstAWall(w, 10.0f); }, false, 1e-3f},
        ArrivalCase{"PlankSlidingDownAWall", [](PhysicsWorld& w) { return PlankAgainstAWall(w, 60.0f); }, false, 0.5f},
        ArrivalCase{"StackWithItsTopOverTheEdge", [](PhysicsWorld& w) {
                        Ground(w);
                        return std::vector<ColliderId>{Body(w, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0}),
                                                       Body(w, ShapeDesc::Box({1, 1, 1}), {0.7f, 1.5f, 0})};
                    },
                    false, 0.5f}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
