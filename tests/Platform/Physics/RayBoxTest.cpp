// Rays against boxes are answered by the slab test in the box's own frame; these tests hold its
// answers to what Bullet's own ray test (its general convex cast) gives for the same box.
#include "Platform/Physics/PhysicsWorld.h"

#include "Platform/Physics/Internal/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::Physics;

namespace {

struct BoxRayCase {
    std::string name;
    glm::vec3 size;
    Pose pose;
    glm::vec3 scale;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    bool hit;
    // Bullet's convex cast advances along the ray by the distance to the closest point and stops
    // within a millimetre of the surface: a ray coming down a centimetre inside an edge meets
    // the edge's closest points first and is answered some millimetres early with a tilted
    // normal, or missed near a corner; one half a millimetre outside an edge is hit; and on a
    // box some kilometres wide a ray it does not clip can be missed. There the exact answer
    // is checked instead.
    bool backendAgrees = true;
    float distance = -1.0f; // the exact distance where the backend's is not compared
};

glm::quat Turn(float aDegrees, glm::vec3 aAxis) { return glm::angleAxis(glm::radians(aDegrees), glm::normalize(aAxis)); }

const glm::quat kTurned = Turn(35.0f, {0, 1, 0}) * Turn(20.0f, {1, 0, 0.3f});

std::vector<BoxRayCase> Cases() {
    const glm::vec3 one{1.0f};
    const Pose atOrigin{};
    const Pose placed{{3, 1, -2}, {1, 0, 0, 0}};
    const Pose turned{{-4, 2, 5}, kTurned};
    return {
        {"TopFace", {2, 2, 2}, atOrigin, one, {0.3f, 5, -0.2f}, {0, -1, 0}, 25, true},
        {"PlacedSideFace", {1, 2, 3}, placed, one, {-6, 1.5f, -2.5f}, {1, 0, 0}, 25, true},
        {"PlacedOblique", {1, 2, 3}, placed, one, {1.5f, 6, 1}, {0.4f, -1, -0.5f}, 25, true},
        {"TurnedFace", {1, 2, 3}, turned, one, {-4, 9, 5}, {0.05f, -1, 0.02f}, 25, true},
        {"TurnedFromTheSide", {1, 2, 3}, turned, one, {4, 2.2f, 5.1f}, {-1, 0, 0}, 25, true},
        {"Scaled", {1, 1, 1}, placed, {2, 0.5f, 3}, {3.5f, 8, -2.7f}, {0, -1, 0}, 25, true},
        {"TurnedAndScaled", {1, 1, 1}, turned, {2, 0.5f, 3}, {-4.2f, -6, 5.3f}, {0, 1, 0.1f}, 25, true},
        {"NearAnEdge", {2, 2, 2}, atOrigin, one, {0.99f, 5, 0}, {0, -1, 0}, 25, true, false, 4.0f},
        {"NearACorner", {2, 2, 2}, atOrigin, one, {0.99f, 5, -0.99f}, {0, -1, 0}, 25, true, false, 4.0f},
        {"NearATurnedCorner", {1, 2, 3}, turned, one, turned.position + kTurned * glm::vec3(0.49f, 6, 1.49f),
         kTurned * glm::vec3(0, -1, 0), 25, true, false, 5.0f},
        {"MissingATurnedEdgeByAHair", {1, 2, 3}, turned, one, turned.position + kTurned * glm::vec3(0.502f, 6, 0.2f),
         kTurned * glm::vec3(0, -1, 0), 25, false},
        {"MissingByAHair", {2, 2, 2}, atOrigin, one, {1.002f, 5, 0}, {0, -1, 0}, 25, false},
        {"WithinAMillimetreOfAnEdge", {2, 2, 2}, atOrigin, one, {0.9995f, 5, 0}, {0, -1, 0}, 25, true, false, 4.0f},
        {"WithinAMillimetreOfACorner", {2, 2, 2}, atOrigin, one, {0.9995f, 5, 0.9995f}, {0, -1, 0}, 25, true, false,
         4.0f},
        {"MissingAnEdgeByHalfAMillimetre", {2, 2, 2}, atOrigin, one, {1.0005f, 5, 0}, {0, -1, 0}, 25, false, false},
        {"MissingACornerByAHair", {2, 2, 2}, atOrigin, one, {1.002f, 5, 1.002f}, {0, -1, 0}, 25, false},
        {"ParallelToAFaceOutside", {2, 2, 2}, atOrigin, one, {-5, 1.001f, 0}, {1, 0, 0}, 25, false},
        {"ParallelToAFaceThrough", {2, 2, 2}, atOrigin, one, {-5, 0.9f, 0.5f}, {1, 0, 0}, 25, true},
        {"StartingInside", {2, 2, 2}, atOrigin, one, {0.2f, 0.3f, -0.4f}, {0.3f, -1, 0.2f}, 25, false},
        {"StartingInsideATurnedBox", {1, 2, 3}, turned, one, {-4, 2, 5}, {0, -1, 0}, 25, false},
        {"LeavingFromTheSurface", {2, 2, 2}, atOrigin, one, {0, 1, 0}, {0, 1, 0}, 25, false},
        {"BehindTheStart", {2, 2, 2}, atOrigin, one, {0, 5, 0}, {0, 1, 0}, 25, false},
        {"BeyondTheEnd", {2, 2, 2}, atOrigin, one, {0, 30, 0}, {0, -1, 0}, 25, false},
        {"JustShortOfTheEnd", {2, 2, 2}, atOrigin, one, {0, 25.99f, 0}, {0, -1, 0}, 25, true},
        {"TheLevelsGround", {1760, 2, 1760}, Pose{{0, -1, 0}, {1, 0, 0, 0}}, one, {123.4f, 1.3f, -456.7f},
         {0, -1, 0}, 25, true, false, 1.3f},
        {"TheGroundFarOut", {1760, 2, 1760}, Pose{{0, -1, 0}, {1, 0, 0, 0}}, one, {-861.3f, 0.42f, 702.9f},
         {0.01f, -1, 0}, 25, true, false, 0.42f * std::sqrt(1.0001f)},
    };
}

// Bullet's own ray test of one box, as the engine made it before boxes were answered by the
// slab test: the same shape class, the same transform, the same flags.
struct BackendAnswer {
    bool hit = false;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

BackendAnswer Backend(const BoxRayCase& c) {
    ResizableBox box;
    box.Resize(ToBt(0.5f * c.size * c.scale));
    btCollisionObject object;
    object.setCollisionShape(&box);
    object.setWorldTransform(btTransform(ToBt(c.pose.rotation), ToBt(c.pose.position)));
    const glm::vec3 dir = glm::normalize(c.direction);
    const btVector3 from = ToBt(c.origin);
    const btVector3 to = ToBt(c.origin + dir * c.maxDistance);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &box,
                                    object.getWorldTransform(), callback);
    BackendAnswer answer;
    answer.hit = callback.hasHit();
    if (!answer.hit) return answer;
    answer.distance = callback.m_closestHitFraction * c.maxDistance;
    answer.point = c.origin + dir * answer.distance;
    answer.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return answer;
}

class RayBoxTable : public ::testing::TestWithParam<BoxRayCase> {};

TEST_P(RayBoxTable, AnswersAsTheBackendDoes) {
    const BoxRayCase& c = GetParam();
    PhysicsWorld world;
    ColliderDesc desc;
    desc.shape = ShapeDesc::Box(c.size);
    desc.pose = c.pose;
    desc.scale = c.scale;
    const ColliderId id = world.CreateCollider(desc);

    const BackendAnswer backend = Backend(c);
    const std::optional<RayHit> hit = world.Raycast(c.origin, c.direction, c.maxDistance);
    // A ray from inside a collider never reports it (the world's own rule, before either test).
    const bool inside = c.name.find("Inside") != std::string::npos;
    if (c.backendAgrees && !inside) {
        EXPECT_EQ(backend.hit, c.hit);
    }
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit->collider, id);
    if (c.backendAgrees) {
        EXPECT_NEAR(hit->distance, backend.distance, 1e-5f * c.maxDistance);
        EXPECT_NEAR(glm::length(hit->point - backend.point), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - backend.normal), 0.0f, 1e-4f);
    } else {
        EXPECT_NEAR(hit->distance, c.distance, 1e-5f * c.maxDistance);
    }
    // The exact answer: the normal is a face's, and the point lies on that face.
    const glm::vec3 local = glm::inverse(c.pose.rotation) * (hit->point - c.pose.position);
    const glm::vec3 localNormal = glm::inverse(c.pose.rotation) * hit->normal;
    const glm::vec3 half = 0.5f * c.size * c.scale;
    EXPECT_NEAR(glm::length(glm::abs(localNormal) - glm::round(glm::abs(localNormal))), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(local, localNormal), glm::dot(half, glm::abs(localNormal)), 1e-4f * glm::length(half) + 1e-4f);

    // A line to the same end point gives the same answer.
    const auto line = world.Linecast(c.origin, c.origin + glm::normalize(c.direction) * c.maxDistance);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->collider, id);
    EXPECT_NEAR(line->distance, hit->distance, 1e-5f * c.maxDistance);
}

std::string CaseName(const ::testing::TestParamInfo<BoxRayCase>& aInfo) { return aInfo.param.name; }

INSTANTIATE_TEST_SUITE_P(Boxes, RayBoxTable, ::testing::ValuesIn(Cases()), CaseName);

ColliderDesc BoxAt(glm::vec3 aSize, glm::vec3 aPosition, int aLayer = 0) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box(aSize);
    d.pose.position = aPosition;
    d.layer = aLayer;
    return d;
}

TEST(RayBox, ClosestOfSeveralBoxesWhateverTheirOrder) {
    PhysicsWorld world;
    const ColliderId far = world.CreateCollider(BoxAt({2, 2, 2}, {0, 0, 12}));
    const ColliderId nearest = world.CreateCollider(BoxAt({2, 2, 2}, {0.5f, 0, 4}, 8));
    const ColliderId middle = world.CreateCollider(BoxAt({2, 2, 2}, {-0.5f, 0.5f, 8}));
    world.CreateCollider(BoxAt({2, 2, 2}, {0, 0, -4})); // behind the start

    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearest);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 0, -1)), 0.0f, 1e-4f);

    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25, kAllLayers & ~LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, middle);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);

    world.setEnabled(middle, false);
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25, kAllLayers & ~LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->distance, 11.0f, 1e-4f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10.5f, kAllLayers & ~LayerBit(8)));
}

TEST(RayBox, BoxAndOtherShapesShareTheClosestHit) {
    PhysicsWorld world;
    ColliderDesc sphere;
    sphere.shape = ShapeDesc::Sphere(1.0f);
    sphere.pose.position = {0, 0, 5};
    const ColliderId ball = world.CreateCollider(sphere);
    const ColliderId behind = world.CreateCollider(BoxAt({4, 4, 1}, {0, 0, 8}));
    const ColliderId before = world.CreateCollider(BoxAt({4, 4, 1}, {0, 0, 2}));

    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, before);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5f);

    world.setEnabled(before, false); // the sphere now lies in front of the other box
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

    world.setEnabled(ball, false);
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, behind);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-5f);
}

TEST(RayBox, TriggerBoxesFollowTheQuerySetting) {
    PhysicsWorld world;
    ColliderDesc trigger = BoxAt({2, 2, 2}, {0, 0, 3});
    trigger.isTrigger = true;
    const ColliderId zone = world.CreateCollider(trigger);
    const ColliderId wall = world.CreateCollider(BoxAt({2, 2, 2}, {0, 0, 6}));
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone);
    world.setQueriesHitTriggers(false);
    hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 25);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
}

} // namespace
