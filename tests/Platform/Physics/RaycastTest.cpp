/*
 * Casts rays and line segments at worlds built afresh in each test and compares the collider,
 * distance, point and normal that come back with values worked out by hand. One table of cases
 * drives both Raycast and Linecast through the same check; the line casts leave out the cases
 * whose ray has no end point. The single tests after the tables cover layer masks, triggers,
 * disabled and scaled colliders and the hook that runs before a query. The last test builds the
 * same field of boxes in two worlds, steps one of them first, and requires matching answers from
 * both.
 */
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/TriangleMesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::Physics;

namespace {

// Distances and points may be off by two thousandths of a unit; normals have their own, looser
// bound in ExpectHit.
constexpr float kTol = 2e-3f;

// A quad in the XZ plane at height 0 facing up (clockwise seen from above).
std::shared_ptr<const TriangleMesh> FloorMesh(float aHalf) {
    // From corner 0 the first triangle's edges are (0, 0, 2h) and (2h, 0, 2h), whose cross product
    // points along +Y, and the second triangle's does too. The two mesh cases rely on this index
    // order: reversed, the face would look down and front and back would change places.
    return TriangleMesh::Create({{-aHalf, 0, -aHalf}, {-aHalf, 0, aHalf}, {aHalf, 0, aHalf}, {aHalf, 0, -aHalf}},
                                {0, 1, 2, 0, 2, 3});
}

ColliderDesc Desc(ShapeDesc aShape, glm::vec3 aPosition, int aLayer = 0, bool aTrigger = false) {
    ColliderDesc d;
    d.shape = std::move(aShape);
    d.pose.position = aPosition;
    d.layer = aLayer;
    d.isTrigger = aTrigger;
    return d;
}

// The direction need not have unit length; the distance is measured in world units along the
// normalised direction. For a miss the distance and normal are never read, so those rows fill them
// with 0 and {}.
struct RayCase {
    std::string name;
    ShapeDesc shape;
    glm::vec3 shapePosition;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hit;
    float distance;
    glm::vec3 normal;
};

class RaycastTable : public ::testing::TestWithParam<RayCase> {};

// The ASSERT leaves only this function, before an empty result could be dereferenced. A miss also
// returns before the direction is normalised, which ZeroDirection needs. The expected point is
// derived, not listed: from (-5, 0.5, 0) along (3, 0, 0) for a distance of 4 it is (-1, 0.5, 0).
void ExpectHit(const RayCase& c, const std::optional<RayHit>& aHit, ColliderId aId) {
    ASSERT_EQ(aHit.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(aHit->collider, aId);
    EXPECT_NEAR(aHit->distance, c.distance, kTol);
    const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(aHit->point - expectedPoint), 0.0f, kTol);
    EXPECT_NEAR(glm::length(aHit->normal - c.normal), 0.0f, 1e-2f);
}

TEST_P(RaycastTable, ClosestHit) {
    const RayCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId id = world.CreateCollider(Desc(c.shape, c.shapePosition));
    ExpectHit(c, world.Raycast(c.origin, c.direction, c.maxDistance, kAllLayers), id);
}

// The same segment as a line cast: from the origin to the end of the ray's reach (the cases
// whose ray has an end point).
class LinecastTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(LinecastTable, OverTheRaysReach) {
    const RayCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId id = world.CreateCollider(Desc(c.shape, c.shapePosition));
    // The direction is normalised so that maxDistance is the segment's true length. BoxTooFar, 3.9
    // down from y 5, ends at y 1.1, a tenth above the box's top face, and so stays a miss as a
    // line too.
    const glm::vec3 end = c.origin + glm::normalize(c.direction) * c.maxDistance;
    ExpectHit(c, world.Linecast(c.origin, end, kAllLayers), id);
}

const float kInf = std::numeric_limits<float>::infinity();

// A capsule's height includes its round ends: with radius 0.5 and height 3 the top is at y 1.5, so
// the ray from y 5 travels 3.5. OriginInsideCapsule starts at y 1.2, within the upper cap centred
// at y 1. In BoxInfiniteDistance the top face is at y -299, which is 304 below the start.
std::vector<RayCase> RayCases() {
    return {
        RayCase{"BoxFromAbove", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {0, 5, 0}, {0, -1, 0}, 25, true, 4, {0, 1, 0}},
        RayCase{"BoxFromSideUnnormalisedDirection", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {-5, 0.5f, 0}, {3, 0, 0},
                25, true, 4, {-1, 0, 0}},
        RayCase{"BoxTooFar", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {0, 5, 0}, {0, -1, 0}, 3.9f, false, 0, {}},
        RayCase{"BoxInfiniteDistance", ShapeDesc::Box({2, 2, 2}), {0, -300, 0}, {0, 5, 0}, {0, -1, 0}, kInf, true,
                304, {0, 1, 0}},
        RayCase{"BoxMissedSideways", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {3, 5, 0}, {0, -1, 0}, 25, false, 0, {}},
        RayCase{"OriginInsideBox", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {0, 0, 0}, {0, -1, 0}, 25, false, 0, {}},
        RayCase{"SphereFromSide", ShapeDesc::Sphere(1), {0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 25, true, 9, {0, 0, -1}},
        RayCase{"OriginInsideSphere", ShapeDesc::Sphere(1), {0, 0, 0}, {0.2f, 0, 0}, {1, 0, 0}, 25, false, 0, {}},
        RayCase{"CapsuleSide", ShapeDesc::Capsule(0.5f, 3), {0, 0, 0}, {-5, 1, 0}, {1, 0, 0}, 25, true, 4.5f,
                {-1, 0, 0}},
        RayCase{"CapsuleTop", ShapeDesc::Capsule(0.5f, 3), {0, 0, 0}, {0, 5, 0}, {0, -1, 0}, 25, true, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleAlongX", ShapeDesc::Capsule(0.5f, 3, CapsuleDirection::X), {0, 0, 0}, {-5, 0, 0}, {1, 0, 0},
                25, true, 3.5f, {-1, 0, 0}},
        RayCase{"OriginInsideCapsule", ShapeDesc::Capsule(0.5f, 3), {0, 0, 0}, {0, 1.2f, 0}, {0, -1, 0}, 25, false, 0,
                {}},
        RayCase{"MeshFrontFace", ShapeDesc::Mesh(FloorMesh(5)), {0, 0, 0}, {1, 3, 1}, {0, -1, 0}, 25, true, 3,
                {0, 1, 0}},
        RayCase{"MeshBackFaceNotHit", ShapeDesc::Mesh(FloorMesh(5)), {0, 0, 0}, {1, -3, 1}, {0, 1, 0}, 25, false, 0,
                {}},
        RayCase{"ZeroDirection", ShapeDesc::Box({2, 2, 2}), {0, 0, 0}, {0, 5, 0}, {0, 0, 0}, 25, false, 0, {}},
    };
}

std::vector<RayCase> RayCasesWithAnEndPoint() {
    std::vector<RayCase> cases = RayCases();
    // An infinite reach times a zero component of the direction is not a number, and a zero
    // direction cannot be normalised, so neither gives a usable end point. This removes
    // BoxInfiniteDistance and ZeroDirection.
    std::erase_if(cases, [](const RayCase& c) { return !std::isfinite(c.maxDistance) || glm::length(c.direction) == 0.0f; });
    return cases;
}

// GoogleTest builds the test's name from this, so the names in the table must be unique and hold
// only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<RayCase>& aInfo) { return aInfo.param.name; }

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastTable, ::testing::ValuesIn(RayCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Shapes, LinecastTable, ::testing::ValuesIn(RayCasesWithAnEndPoint()), CaseName);

// The boxes have an edge of 1, so their near faces lie at z 2.5 and 5.5. Masking out the nearer
// one must uncover the farther one, not turn the answer into a miss.
TEST(Raycast, ClosestOfSeveralAndLayerMask) {
    PhysicsWorld world;
    const ColliderId near = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 3}, 8));
    const ColliderId far = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 6}, 9));

    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 2.5f, kTol);

    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25, LayerBit(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->distance, 5.5f, kTol);

    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25, LayerBit(10)));
}

TEST(Raycast, FromInsideOneShapeHitsTheNextOne) {
    PhysicsWorld world;
    // The ray starts at this box's centre and leaves it at z 2 without a hit; the sphere's near
    // side is at z 9.
    world.CreateCollider(Desc(ShapeDesc::Box({4, 4, 4}), {0, 0, 0}));
    const ColliderId beyond = world.CreateCollider(Desc(ShapeDesc::Sphere(1), {0, 0, 10}));
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, beyond);
    EXPECT_NEAR(hit->distance, 9.0f, kTol);
}

TEST(Raycast, DefaultMaskSkipsIgnoreRaycastLayer) {
    PhysicsWorld world;
    world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 3}, kIgnoreRaycastLayer));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25));
    // The same ray with every layer allowed finds the box, which shows that the miss above comes
    // from the default mask alone.
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25, kAllLayers));
}

TEST(Raycast, TriggerSettingDecidesWhetherTriggersAreHit) {
    PhysicsWorld world;
    // Both boxes are on layer 0, so nothing but the trigger setting decides between the faces at z
    // 2.5 and z 5.5.
    const ColliderId trigger = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 3}, 0, true));
    const ColliderId solid = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 6}));
    ASSERT_TRUE(world.queriesHitTriggers()); // the engine's default
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, trigger);

    world.setQueriesHitTriggers(false);
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, solid);
}

TEST(Raycast, DisabledAndDestroyedCollidersAreNotHit) {
    PhysicsWorld world;
    // Only the address of this variable matters: the hit must hand back the same pointer that was
    // given in the description.
    int tag = 7;
    ColliderDesc d = Desc(ShapeDesc::Box({1, 1, 1}), {0, 0, 3});
    d.userData = &tag;
    const ColliderId id = world.CreateCollider(d);
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userData, &tag);

    world.setEnabled(id, false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25));
    world.setEnabled(id, true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25));
    world.DestroyCollider(id);
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25));
    world.DestroyCollider(id); // stale id: harmless
}

TEST(Raycast, FollowsPoseAndScaleAndRotation) {
    PhysicsWorld world;
    const ColliderId id = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}, {0, 1, 0}), {0, 0, 0}));
    // Centre offset (0, 1, 0) scaled by 2 and turned 90 degrees about Z lands at (-2, 0, 0).
    world.setScale(id, glm::vec3(2.0f));
    // Setting the pose must keep the scale set before it. At scale 1 the box would span x -1.5 to
    // -0.5, and the ray at x -2 would pass beside it.
    world.setPose(id, Pose{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))});
    const auto hit = world.Raycast({-2, 5, 0}, {0, -1, 0}, 25);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, kTol); // box of edge 2 centred at y 0
    // The box now spans x -3 to -1. Had the centre offset not turned with the pose, the box would
    // sit at (0, 2, 0) and this ray would hit it.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 25));
}

TEST(Raycast, ScalingOneColliderLeavesAnotherAlone) {
    PhysicsWorld world;
    const ColliderId a = world.CreateCollider(Desc(ShapeDesc::Sphere(0.5f), {0, 0, 0}));
    world.CreateCollider(Desc(ShapeDesc::Sphere(0.5f), {10, 0, 0}));
    // The radius becomes 2, so the ray from y 5 travels 3. The second sphere must still answer
    // 4.5; a shared scale would give 3 there as well.
    world.setScale(a, glm::vec3(4.0f));
    auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 25);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, kTol);
    hit = world.Raycast({10, 5, 0}, {0, -1, 0}, 25);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, kTol);
}

// Mesh colliders share their triangles, never their scale.
TEST(Raycast, ScalingOneMeshColliderLeavesAnotherOnTheSameMeshAlone) {
    // The quad lies at height 1 and not 0, so that scale shows in its height as well as its width.
    // Scaled by 4 it is at y 4 and reaches x 4; unscaled it is at y 1 and reaches x 1.
    const auto raised = TriangleMesh::Create({{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {0, 1, 2, 0, 2, 3});
    PhysicsWorld world;
    const ColliderId a = world.CreateCollider(Desc(ShapeDesc::Mesh(raised), {0, 0, 0}));
    const ColliderId b = world.CreateCollider(Desc(ShapeDesc::Mesh(raised), {100, 0, 0}));
    world.setScale(a, glm::vec3(4.0f));
    auto hit = world.Raycast({3, 10, 0}, {0, -1, 0}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, a);
    EXPECT_NEAR(hit->distance, 6.0f, kTol);
    hit = world.Raycast({100, 10, 0}, {0, -1, 0}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, b);
    EXPECT_NEAR(hit->distance, 9.0f, kTol);
    // Three units from the second collider's centre is beyond its half width of 1, but would be
    // inside it if the other collider's scale of 4 had reached it.
    EXPECT_FALSE(world.Raycast({103, 10, 0}, {0, -1, 0}, 25));
}

TEST(Linecast, HitsBetweenTheEndsOnly) {
    PhysicsWorld world;
    const ColliderId id = world.CreateCollider(Desc(ShapeDesc::Box({2, 2, 2}), {0, 0, 0}));
    auto hit = world.Linecast({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->distance, 4.0f, kTol);
    EXPECT_NEAR(glm::length(hit->point - glm::vec3(0, 1, 0)), 0.0f, kTol);
    EXPECT_FALSE(world.Linecast({0, 5, 0}, {0, 1.5f, 0}));
    // Equal ends give a segment of no length and no direction, which counts as a miss.
    EXPECT_FALSE(world.Linecast({0, 5, 0}, {0, 5, 0}));
    EXPECT_FALSE(world.Linecast({0, 5, 0}, {0, -5, 0}, LayerBit(3)));
}

TEST(Raycast, QueriesRunTheSyncHookFirst) {
    PhysicsWorld world;
    const ColliderId id = world.CreateCollider(Desc(ShapeDesc::Box({1, 1, 1}), {100, 0, 0}));
    int calls = 0;
    // The box starts at x 100, far from both queries, so a hit is possible only if the hook has
    // moved it before the search. Two queries must make exactly two calls.
    world.setBeforeQuery([&] {
        ++calls;
        world.setPose(id, Pose{{0, 0, 3}, {}});
    });
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 25));
    EXPECT_TRUE(world.Linecast({0, 0, 0}, {0, 0, 5}));
    EXPECT_EQ(calls, 2);
}

} // namespace

// A level's worth of resting colliders: a ground box under the whole field and a grid of boxes
// of varied sizes on it, plus a walking capsule at one corner.
struct Field {
    ColliderId ground;
    ColliderId walker;
};

// The placement depends on nothing but the loop counters, and the order of creation is fixed. Two
// worlds built here can therefore be compared by collider id, so keep both free of randomness.
Field BuildField(PhysicsWorld& aWorld) {
    Field field;
    field.ground = aWorld.CreateCollider(Desc(ShapeDesc::Box({60, 2, 60}), {0, -1, 0}));
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z) {
            // The remainder runs from 0 to 4, giving edges from 0.5 to 1.5: x 1 and z 2 give 13 %
            // 5 = 3 and an edge of 1.25. Half the edge is then the height of the centre, so each
            // box stands on the ground's top at y 0.
            const float size = 0.5f + 0.25f * static_cast<float>((x * 7 + z * 3) % 5);
            aWorld.CreateCollider(Desc(ShapeDesc::Box({size, size, size}),
                                       {-22.0f + 4.0f * static_cast<float>(x), size * 0.5f, -22.0f + 4.0f * static_cast<float>(z)},
                                       (x + z) % 3 == 0 ? 8 : 0));
        }
    ControllerDesc walker;
    walker.pose.position = {-24, 1.2f, -24};
    field.walker = aWorld.CreateController(walker);
    return field;
}

// The broadphase rebuilds its tree of resting objects once a level's colliders have settled
// into it; every query must meet the same colliders as before, with the same results.
TEST(Raycast, QueriesGiveTheSameResultsOnceTheLoadedLevelRests) {
    PhysicsWorld fresh;
    PhysicsWorld rested;
    const Field freshField = BuildField(fresh);
    const Field restedField = BuildField(rested);
    // Only this world is stepped before the queries; the other must stay unstepped, or the
    // comparison would no longer be between a fresh and a rested tree.
    for (int i = 0; i < 5; ++i) rested.Step(0.02f);

    const LayerMask masks[] = {kDefaultRaycastLayers, LayerBit(8), ~LayerBit(8)};
    for (int x = -25; x <= 25; x += 1)
        for (const LayerMask mask : masks) {
            const glm::vec3 origin{static_cast<float>(x) * 0.97f, 6.0f, static_cast<float>(x) * -0.61f};
            const glm::vec3 directions[] = {{0, -1, 0}, {1, -0.2f, 0.3f}, {-0.4f, -1, 0.9f}};
            for (const glm::vec3 direction : directions) {
                const std::optional<RayHit> a = fresh.Raycast(origin, direction, 80.0f, mask);
                const std::optional<RayHit> b = rested.Raycast(origin, direction, 80.0f, mask);
                ASSERT_EQ(a.has_value(), b.has_value()) << x;
                if (!a) continue;
                // The ray is clipped to the world's bounds, which the resting objects' fattened
                // bounds of the first steps still widen: the same hit, to float precision.
                EXPECT_EQ(a->collider, b->collider) << x;
                EXPECT_NEAR(a->distance, b->distance, 1e-4f) << x;
                EXPECT_NEAR(glm::length(a->point - b->point), 0.0f, 1e-4f) << x;
                EXPECT_NEAR(glm::length(a->normal - b->normal), 0.0f, 1e-3f) << x;
            }
        }
    // The grid's nearest boxes are centred at x and z of plus or minus 2 and reach at most 0.75
    // from there, so straight down from the middle only the ground is in the way.
    EXPECT_EQ(fresh.Raycast({0, 6, 0}, {0, -1, 0}, 80.0f, LayerBit(0))->collider.index, freshField.ground.index);

    // The capsule's sweeps and overlap tests walk the same tree: it walks the same path.
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 motion{0.21f, -0.05f, 0.17f + 0.05f * static_cast<float>(i % 4)};
        // Flags and positions are compared exactly, since each move starts from the last position
        // and a small difference would grow over 200 moves. The ASSERT on the position stops at
        // the first step where the paths part.
        EXPECT_EQ(fresh.Move(freshField.walker, motion), rested.Move(restedField.walker, motion)) << i;
        ASSERT_EQ(fresh.pose(freshField.walker).position, rested.pose(restedField.walker).position) << i;
    }
}
