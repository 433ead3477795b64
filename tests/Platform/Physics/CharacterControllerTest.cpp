#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/TriangleMesh.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

using namespace Platform::Physics;

namespace {

constexpr float kPush = -0.2f;  // the movement code's constant downward push, about g * dt
constexpr float kRadius = 0.5f;
constexpr float kSkin = 0.08f;

class CharacterControllerTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box({100, 1, 100});
        ground.pose.position = {0, -0.5f, 0};
        world.CreateCollider(ground);
    }

    ColliderId Controller(glm::vec3 aFeet, bool aSettle = true) {
        ControllerDesc d;
        d.height = 2;
        d.radius = kRadius;
        d.center = {0, 1, 0};
        d.skinWidth = kSkin;
        d.pose.position = aFeet;
        const ColliderId id = world.CreateController(d);
        for (int i = 0; i < 100 && aSettle && !world.isGrounded(id); ++i) world.Move(id, {0, kPush, 0}); // settle
        return id;
    }

    ColliderId Box(glm::vec3 aSize, glm::vec3 aPosition, glm::quat aRotation = {1, 0, 0, 0}) {
        ColliderDesc d;
        d.shape = ShapeDesc::Box(aSize);
        d.pose = Pose{aPosition, aRotation};
        return world.CreateCollider(d);
    }

    // A 40 m long ramp rising along +x at aDegrees, its surface through the origin.
    void Ramp(float aDegrees) {
        const glm::quat r = glm::angleAxis(glm::radians(aDegrees), glm::vec3(0, 0, 1));
        Box({40, 1, 10}, r * glm::vec3(0, -0.5f, 0), r);
    }

    glm::vec3 Feet(ColliderId aId) const { return world.pose(aId).position; }

    PhysicsWorld world;
};

TEST_F(CharacterControllerTest, MovesByTheRequestedMotionOnFlatGround) {
    const ColliderId id = Controller({0, 0.2f, 0});
    EXPECT_TRUE(world.isGrounded(id));
    EXPECT_NEAR(Feet(id).y, kSkin, 2e-3f);
    for (int i = 0; i < 40; ++i) {
        const CollisionFlags flags = world.Move(id, {0.05f, kPush, -0.025f});
        ASSERT_EQ(flags, CollisionFlags::Below) << i;
    }
    EXPECT_NEAR(Feet(id).x, 2.0f, 1e-4f);
    EXPECT_NEAR(Feet(id).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Feet(id).y, kSkin, 2e-3f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(CharacterControllerTest, FallsWhenNothingIsBelow) {
    ControllerDesc d;
    d.pose.position = {0, 5, 0};
    const ColliderId id = world.CreateController(d);
    EXPECT_EQ(world.Move(id, {0, kPush, 0}), CollisionFlags::None);
    EXPECT_FALSE(world.isGrounded(id));
    EXPECT_NEAR(Feet(id).y, 5.0f + kPush, 1e-5f);
}

TEST_F(CharacterControllerTest, StaysOnTheGroundOverASlope) {
    const float angle = 20.0f;
    Ramp(angle);
    const ColliderId id = Controller({0.5f, 1, 0}); // settles onto the ramp
    const float rest = (kRadius + kSkin) / std::cos(glm::radians(angle)) - kRadius; // feet above the ramp
    auto heightAboveRamp = [&] { return Feet(id).y - std::tan(glm::radians(angle)) * Feet(id).x; };
    for (int i = 0; i < 120; ++i) { // up the ramp
        world.Move(id, {0.05f, kPush, 0});
        ASSERT_TRUE(world.isGrounded(id)) << i;
        ASSERT_NEAR(heightAboveRamp(), rest, 0.02f) << i;
    }
    EXPECT_NEAR(Feet(id).x, 6.5f, 0.01f);
    for (int i = 0; i < 120; ++i) { // and back down
        world.Move(id, {-0.05f, kPush, 0});
        ASSERT_TRUE(world.isGrounded(id)) << i;
        ASSERT_NEAR(heightAboveRamp(), rest, 0.02f) << i;
    }
    EXPECT_NEAR(Feet(id).x, 0.5f, 0.01f);
}

TEST_F(CharacterControllerTest, DoesNotCreepDownAGentleSlopeWithoutInput) {
    Ramp(30.0f);
    const ColliderId id = Controller({2, 2, 0});
    const glm::vec3 before = Feet(id);
    for (int i = 0; i < 300; ++i) world.Move(id, {0, kPush, 0});
    EXPECT_TRUE(world.isGrounded(id));
    EXPECT_NEAR(Feet(id).x, before.x, 1e-4f);
    EXPECT_NEAR(Feet(id).y, before.y, 1e-3f);
    EXPECT_NEAR(Feet(id).z, before.z, 1e-4f);
}

TEST_F(CharacterControllerTest, WithoutStepOffsetStillStandsAndWalksOnASlope) {
    Ramp(30.0f);
    const ColliderId id = Controller({2, 2, 0});
    ControllerDesc d = world.controllerSettings(id);
    d.stepOffset = 0;
    world.setControllerSettings(id, d);
    const glm::vec3 before = Feet(id);
    for (int i = 0; i < 100; ++i) world.Move(id, {0, kPush, 0});
    EXPECT_TRUE(world.isGrounded(id));
    EXPECT_NEAR(Feet(id).x, before.x, 1e-4f);
    for (int i = 0; i < 20; ++i) world.Move(id, {0.05f, kPush, 0}); // walks up by sliding along it
    EXPECT_GT(Feet(id).x, before.x + 0.5f);
    EXPECT_GT(Feet(id).y, before.y + 0.25f);
}

TEST_F(CharacterControllerTest, FollowsAMeshRamp) {
    // A 20 degree ramp of two triangles rising along +x, starting at x 0 on the ground.
    const float t = std::tan(glm::radians(20.0f));
    auto mesh = TriangleMesh::Create({{0, 0, -5}, {0, 0, 5}, {10, 10 * t, 5}, {10, 10 * t, -5}}, {0, 1, 2, 0, 2, 3});
    ColliderDesc d;
    d.shape = ShapeDesc::Mesh(mesh);
    world.CreateCollider(d);
    const ColliderId id = Controller({1, 1, 0});
    const float rest = (kRadius + kSkin) / std::cos(glm::radians(20.0f)) - kRadius;
    for (int i = 0; i < 100; ++i) {
        world.Move(id, {0.05f, kPush, 0});
        ASSERT_TRUE(world.isGrounded(id)) << i;
        ASSERT_NEAR(Feet(id).y - t * Feet(id).x, rest, 0.02f) << i;
    }
    for (int i = 0; i < 100; ++i) world.Move(id, {0, kPush, 0});
    EXPECT_NEAR(Feet(id).x, 6.0f, 1e-3f); // no creep on the mesh either
}

TEST_F(CharacterControllerTest, SlidesDownASlopeSteeperThanTheLimit) {
    Ramp(60.0f);
    const ColliderId id = Controller({2, 4, 0}, false);
    const float startX = Feet(id).x;
    for (int i = 0; i < 30; ++i) world.Move(id, {0, kPush, 0});
    EXPECT_LT(Feet(id).x, startX - 0.5f);
}

TEST_F(CharacterControllerTest, IsStoppedByAWallAndSlidesAlongIt) {
    Box({1, 4, 40}, {2, 2, 0}); // its face towards the controller is at x 1.5
    const ColliderId id = Controller({0, 0, 0});
    CollisionFlags seen = CollisionFlags::None;
    for (int i = 0; i < 100; ++i) seen |= world.Move(id, {0.05f, kPush, 0.03f});
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    EXPECT_TRUE(world.isGrounded(id));
    EXPECT_NEAR(Feet(id).x, 1.5f - kRadius - kSkin, 3e-3f);
    EXPECT_NEAR(Feet(id).z, 3.0f, 1e-3f); // the wall does not slow the slide along it
    EXPECT_NEAR(Feet(id).y, kSkin, 3e-3f);
}

struct SlopeCase {
    float degrees;
    bool climbs;
};

class SlopeLimitTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

// Walking from the flat ground into a ramp: up to the slope limit it is walked up, steeper it
// stops the walk like a wall (the step offset lifts the capsule no higher than itself).
TEST_P(SlopeLimitTest, WalksUpOnlySlopesWithinTheLimit) {
    const SlopeCase c = GetParam();
    Ramp(c.degrees);
    const ColliderId id = Controller({-2, 0, 0});
    for (int i = 0; i < 100; ++i) world.Move(id, {0.05f, kPush, 0});
    if (c.climbs) {
        EXPECT_GT(Feet(id).x, 2.5f);
        EXPECT_GT(Feet(id).y, 2.5f * std::tan(glm::radians(c.degrees)));
    } else {
        EXPECT_LT(Feet(id).x, 0.0f);
        EXPECT_LT(Feet(id).y, world.controllerSettings(id).stepOffset + kSkin);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeLimitTest,
                         ::testing::Values(SlopeCase{30.0f, true}, SlopeCase{40.0f, true}, SlopeCase{50.0f, false},
                                           SlopeCase{70.0f, false}));

struct StepCase {
    float height;
    bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlyStepsUpToTheStepOffset) {
    const StepCase c = GetParam();
    Box({4, c.height, 10}, {3, 0.5f * c.height, 0}); // front face at x 1
    const ColliderId id = Controller({0, 0, 0});
    for (int i = 0; i < 60; ++i) world.Move(id, {0.05f, kPush, 0});
    if (c.climbs) {
        EXPECT_NEAR(Feet(id).x, 3.0f, 1e-3f);
        EXPECT_NEAR(Feet(id).y, c.height + kSkin, 3e-3f);
    } else {
        EXPECT_LT(Feet(id).x, 1.0f - kRadius);
        EXPECT_NEAR(Feet(id).y, kSkin, 3e-3f);
    }
    EXPECT_TRUE(world.isGrounded(id));
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{1.0f, false}));

TEST_F(CharacterControllerTest, DisabledControllerIgnoresMovesSilently) {
    const ColliderId id = Controller({0, 0, 0});
    const glm::vec3 before = Feet(id);
    world.setEnabled(id, false);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(world.Move(id, {1, kPush, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(id), before);
    EXPECT_TRUE(logs.empty());
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers)->collider == id);

    world.setEnabled(id, true);
    world.Move(id, {1, kPush, 0});
    EXPECT_NEAR(Feet(id).x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, IgnoresMovesShorterThanTheMinimumDistance) {
    const ColliderId id = Controller({0, 0, 0});
    const glm::vec3 before = Feet(id);
    EXPECT_EQ(world.Move(id, {0.0005f, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(id), before);
}

TEST_F(CharacterControllerTest, TeleportMovesTheCapsule) {
    const ColliderId id = Controller({0, 0, 0});
    world.setPose(id, Pose{{20, 3, 0}, {}});
    world.Move(id, {0.1f, kPush, 0});
    EXPECT_NEAR(Feet(id).x, 20.1f, 1e-4f);
    const auto hit = world.Raycast({20.1f, 10, 0}, {0, -1, 0}, 20, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->point.y, 3 + kPush + 2, 2e-3f);
}

TEST_F(CharacterControllerTest, PushesItselfOutOfAnOverlapAtTheStartOfAMove) {
    const ColliderId id = Controller({0, 0, 0});
    Box({2, 2, 2}, {1.2f, 1, 0}); // dropped onto the capsule: its face at x 0.2 cuts 0.3 into it
    world.Move(id, {0, kPush, 0});
    EXPECT_NEAR(Feet(id).x, 0.2f - kRadius - kSkin, 2e-3f);
    EXPECT_NEAR(Feet(id).y, kSkin, 3e-3f);
    EXPECT_TRUE(world.isGrounded(id));
}

// One move of several metres: what it meets at the far end of its reach stops it as it stops
// a short one (the move looks for what it may meet once, about where it starts).
struct LongMoveCase {
    std::string name;
    glm::vec3 boxSize;
    glm::vec3 boxPosition;
    glm::vec3 feet;     // where the controller stands (settled onto what is below when it can)
    glm::vec3 motion;
    glm::vec3 expected; // feet after the move
    CollisionFlags flags;
};

class LongMoveTest : public CharacterControllerTest, public ::testing::WithParamInterface<LongMoveCase> {};

TEST_P(LongMoveTest, StopsAtWhatItMeetsFarAway) {
    const LongMoveCase& c = GetParam();
    const bool standing = c.feet.y < 1.0f;
    const ColliderId id = Controller(c.feet, standing);
    Box(c.boxSize, c.boxPosition);
    const CollisionFlags flags = world.Move(id, c.motion);
    EXPECT_EQ(flags, c.flags);
    EXPECT_NEAR(Feet(id).x, c.expected.x, 3e-3f);
    EXPECT_NEAR(Feet(id).y, c.expected.y, 3e-3f);
    EXPECT_NEAR(Feet(id).z, c.expected.z, 3e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, LongMoveTest,
    ::testing::Values(
        // A wall whose face is 7.5 m ahead, walked at in one move of 10 m.
        LongMoveCase{"WallFarAhead", {1, 4, 40}, {8, 2, 0}, {0, 0, 0}, {10, kPush, 0},
                     {7.5f - kRadius - kSkin, kSkin, 0}, CollisionFlags::Sides | CollisionFlags::Below},
        // A ledge whose top is 9 m below, fallen onto in one move of 10 m.
        LongMoveCase{"LedgeFarBelow", {4, 3, 4}, {0, 1.5f, 0}, {0, 12, 0}, {0, -10, 0}, {0, 3 + kSkin, 0},
                     CollisionFlags::Below},
        // Dropped onto the capsule (its face at x 0.2 cuts into it): pushed out, then 3 m on.
        LongMoveCase{"PushedOutThenOn", {2, 2, 2}, {1.2f, 1, 0}, {0, 0, 0}, {-3, kPush, 0},
                     {0.2f - kRadius - kSkin - 3, kSkin, 0}, CollisionFlags::Below},
        // The same wall met diagonally: the slide along it goes on to the end of the move.
        LongMoveCase{"SlideAlongAFarWall", {1, 4, 40}, {8, 2, 0}, {0, 0, 0}, {10, kPush, 6},
                     {7.5f - kRadius - kSkin, kSkin, 6}, CollisionFlags::Sides | CollisionFlags::Below}),
    [](const ::testing::TestParamInfo<LongMoveCase>& aInfo) { return aInfo.param.name; });

TEST_F(CharacterControllerTest, CapsuleStaysUprightAndFollowsScale) {
    const ColliderId id = Controller({0, 0, 0});
    world.setPose(id, Pose{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))});
    world.setScale(id, glm::vec3(2.0f));
    world.Move(id, {0, kPush, 0});
    // Scaled by 2: height 4, radius 1, centre 2 up; still standing on its feet.
    const auto top = world.Raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider, id);
    EXPECT_NEAR(top->point.y, Feet(id).y + 4.0f, 2e-3f);
    EXPECT_NEAR(Feet(id).y, kSkin, 3e-3f);
    const auto side = world.Raycast({-5, Feet(id).y + 2.0f, 0}, {1, 0, 0}, 20, kAllLayers);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, -1.0f, 2e-3f);
}

} // namespace
