// Queries and trigger checks leave out the tests whose answer cannot change what they report.
// Each case here runs the same calls on two worlds, one with that pruning and one testing every
// candidate, and asks for the same results bit for bit.
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/TriangleMesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using namespace Platform::Physics;

namespace {

constexpr float kStep = 0.02f;

bool SameBits(glm::vec3 aA, glm::vec3 aB) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(aA[i]) != std::bit_cast<std::uint32_t>(aB[i])) return false;
    return true;
}

bool SameBits(glm::quat aA, glm::quat aB) {
    return SameBits(glm::vec3(aA.x, aA.y, aA.z), glm::vec3(aB.x, aB.y, aB.z)) &&
           std::bit_cast<std::uint32_t>(aA.w) == std::bit_cast<std::uint32_t>(aB.w);
}

// Two worlds given the same calls: [0] prunes, [1] tests every candidate.
struct Twins {
    std::array<PhysicsWorld, 2> worlds;
    Twins() { worlds[1].setPruneQueries(false); }

    template <class F>
    void Both(F&& aCall) {
        for (PhysicsWorld& world : worlds) aCall(world);
    }
};

enum class Kind { Static, Kinematic, Dynamic, Controller, StaticTrigger, KinematicTrigger };

const char* Name(Kind aKind) {
    switch (aKind) {
    case Kind::Static: return "Static";
    case Kind::Kinematic: return "Kinematic";
    case Kind::Dynamic: return "Dynamic";
    case Kind::Controller: return "Controller";
    case Kind::StaticTrigger: return "StaticTrigger";
    case Kind::KinematicTrigger: return "KinematicTrigger";
    }
    return "";
}

ColliderId Make(PhysicsWorld& aWorld, Kind aKind, glm::vec3 aPosition) {
    if (aKind == Kind::Controller) {
        ControllerDesc d;
        d.pose.position = aPosition - glm::vec3(0, 1, 0);
        return aWorld.CreateController(d);
    }
    ColliderDesc d;
    d.shape = ShapeDesc::Box({1, 1, 1});
    d.pose.position = aPosition;
    d.isTrigger = aKind == Kind::StaticTrigger || aKind == Kind::KinematicTrigger;
    const ColliderId id = aWorld.CreateCollider(d);
    if (aKind == Kind::Kinematic || aKind == Kind::KinematicTrigger || aKind == Kind::Dynamic) {
        BodyDesc body;
        body.isKinematic = aKind != Kind::Dynamic;
        body.useGravity = false;
        aWorld.AttachBody(id, body);
    }
    return id;
}

bool Moves(Kind aKind) { return aKind != Kind::Static && aKind != Kind::StaticTrigger; }

struct TriggerCase {
    Kind trigger;
    Kind other;
};

class TriggerPairs : public ::testing::TestWithParam<TriggerCase> {};

// A trigger overlapping a ground box, and another collider of each kind overlapping both: a
// contact counts when something in it can move, whether or not the test of the ground is left
// out; the other collider then leaves.
TEST_P(TriggerPairs, ReportTheSameEventsAsTestingEveryCollider) {
    const TriggerCase& c = GetParam();
    Twins twins;
    std::array<ColliderId, 2> trigger;
    std::array<ColliderId, 2> other;
    for (std::size_t i = 0; i < 2; ++i) {
        PhysicsWorld& world = twins.worlds[i];
        world.setGravity({0, 0, 0});
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box({1760, 0.9f, 1760});
        ground.pose.position = {0, -0.45f, 0};
        world.CreateCollider(ground);
        trigger[i] = Make(world, c.trigger, {0, 0.3f, 0});
        other[i] = Make(world, c.other, {0.4f, 0.6f, 0});
    }
    std::array<std::vector<TriggerEvent>, 2> events;
    for (int step = 0; step < 3; ++step)
        for (std::size_t i = 0; i < 2; ++i) {
            if (step == 2) twins.worlds[i].setPose(other[i], Pose{{8, 0.6f, 0}, {}});
            twins.worlds[i].Step(kStep);
            for (const TriggerEvent& e : twins.worlds[i].triggerEvents()) events[i].push_back(e);
        }
    ASSERT_EQ(events[0].size(), events[1].size());
    for (std::size_t e = 0; e < events[0].size(); ++e) {
        EXPECT_EQ(events[0][e].kind, events[1][e].kind);
        EXPECT_EQ(events[0][e].a, events[1][e].a);
        EXPECT_EQ(events[0][e].b, events[1][e].b);
    }
    // The pair of the trigger and the other collider: an enter, then an exit, if either moves
    // (a moving trigger's contact with the ground counts too, a static one's does not).
    std::vector<TriggerEvent::Kind> pair;
    std::size_t ground = 0;
    for (const TriggerEvent& e : events[0]) {
        if (e.a == other[0] || e.b == other[0]) pair.push_back(e.kind);
        else ++ground;
    }
    const std::vector<TriggerEvent::Kind> enterThenExit{TriggerEvent::Kind::Enter, TriggerEvent::Kind::Exit};
    EXPECT_EQ(pair, Moves(c.trigger) || Moves(c.other) ? enterThenExit : std::vector<TriggerEvent::Kind>());
    EXPECT_EQ(ground, Moves(c.trigger) ? 1u : 0u);
}

std::vector<TriggerCase> TriggerCases() {
    std::vector<TriggerCase> cases;
    for (Kind trigger : {Kind::StaticTrigger, Kind::KinematicTrigger})
        for (Kind other : {Kind::Static, Kind::Kinematic, Kind::Dynamic, Kind::Controller, Kind::StaticTrigger,
                           Kind::KinematicTrigger})
            cases.push_back({trigger, other});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPairs, ::testing::ValuesIn(TriggerCases()),
                         [](const ::testing::TestParamInfo<TriggerCase>& aInfo) {
                             return std::string(Name(aInfo.param.trigger)) + "With" + Name(aInfo.param.other);
                         });

// A course for a walking capsule on a ground as wide as a level's: a wall, a step, a low
// ceiling, a tilted slab, a mesh ramp and props on the ground.
void Course(PhysicsWorld& aWorld) {
    const auto box = [&aWorld](glm::vec3 aSize, glm::vec3 aPosition, glm::quat aRotation = {1, 0, 0, 0}) {
        ColliderDesc d;
        d.shape = ShapeDesc::Box(aSize);
        d.pose = Pose{aPosition, aRotation};
        return aWorld.CreateCollider(d);
    };
    box({1760, 0.9f, 1760}, {0, -0.45f, 0});
    box({0.5f, 3, 8}, {4, 1.5f, 0});                                                        // wall
    box({2, 0.25f, 2}, {-3, 0.125f, 1});                                                    // step
    box({3, 0.3f, 3}, {0, 2.6f, -4});                                                       // ceiling
    box({3, 0.4f, 3}, {-2, 0.3f, -5}, glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 0, 1))); // slab
    for (int i = 0; i < 6; ++i) {
        ColliderDesc d;
        d.shape = i % 2 ? ShapeDesc::Sphere(0.3f) : ShapeDesc::Capsule(0.2f, 0.8f, CapsuleDirection::X);
        d.pose.position = {-1.0f + 0.7f * static_cast<float>(i), 0.3f, 2.5f};
        aWorld.CreateCollider(d);
    }
    const auto ramp = TriangleMesh::Create({{5, 0, -6}, {5, 0, -3}, {9, 1.2f, -3}, {9, 1.2f, -6}}, {0, 1, 2, 0, 2, 3});
    ColliderDesc mesh;
    mesh.shape = ShapeDesc::Mesh(ramp);
    aWorld.CreateCollider(mesh);
}

// Walking about the course, turning, rising into the ceiling, falling from a height and
// standing still: every move ends at the same place with the same flags.
TEST(QueryPruning, ACapsuleWalksTheSamePath) {
    Twins twins;
    std::array<ColliderId, 2> walker;
    for (std::size_t i = 0; i < 2; ++i) {
        Course(twins.worlds[i]);
        ControllerDesc d;
        d.height = 1.6f;
        d.radius = 0.4f;
        d.center = {0, 0.8f, 0};
        d.skinWidth = 0.08f;
        d.stepOffset = 0.3f;
        d.pose.position = {0, 0.1f, 0};
        walker[i] = twins.worlds[i].CreateController(d);
    }
    for (int move = 0; move < 900; ++move) {
        const float t = static_cast<float>(move) * 0.021f;
        glm::vec3 motion{0.09f * std::cos(t), -0.16f, 0.09f * std::sin(1.3f * t)};
        if (move % 150 > 120) motion = {0, -0.16f, 0};             // standing
        if (move % 211 == 5) motion.y = 1.5f;                        // a jump, into the ceiling too
        if (move == 600) twins.Both([&](PhysicsWorld& aWorld) {      // dropped from a height
            aWorld.setPose(walker[&aWorld == &twins.worlds[0] ? 0 : 1], Pose{{1, 6, 1}, {}});
        });
        std::array<CollisionFlags, 2> flags;
        for (std::size_t i = 0; i < 2; ++i) {
            // The object turns as the walk does; a controller stands upright all the same.
            const Pose turned{twins.worlds[i].pose(walker[i]).position, glm::angleAxis(t, glm::vec3(0, 1, 0))};
            twins.worlds[i].setPose(walker[i], turned);
            flags[i] = twins.worlds[i].Move(walker[i], motion);
            if (move % 3 == 0) twins.worlds[i].Step(kStep);
        }
        ASSERT_EQ(flags[0], flags[1]) << move;
        ASSERT_TRUE(SameBits(twins.worlds[0].pose(walker[0]).position, twins.worlds[1].pose(walker[1]).position)) << move;
    }
}

// A kinematic body set to the pose it already has (a transform written again unchanged) pushes
// a dynamic body as one moved by the same poses does, and rays meet them at the same places.
TEST(QueryPruning, AKinematicBodySetToItsOwnPoseMovesAndPushesTheSame) {
    Twins twins;
    std::array<ColliderId, 2> pusher;
    std::array<ColliderId, 2> pushed;
    for (std::size_t i = 0; i < 2; ++i) {
        PhysicsWorld& world = twins.worlds[i];
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box({1760, 0.9f, 1760});
        ground.pose.position = {0, -0.45f, 0};
        world.CreateCollider(ground);
        ColliderDesc k;
        k.shape = ShapeDesc::Box({1, 1, 1});
        k.pose.position = {-2, 0.5f, 0};
        pusher[i] = world.CreateCollider(k);
        BodyDesc kinematic;
        kinematic.isKinematic = true;
        world.AttachBody(pusher[i], kinematic);
        ColliderDesc d;
        d.shape = ShapeDesc::Box({0.6f, 0.6f, 0.6f});
        d.pose.position = {0, 0.3f, 0.1f};
        pushed[i] = world.CreateCollider(d);
        world.AttachBody(pushed[i], BodyDesc{});
    }
    for (int step = 0; step < 240; ++step) {
        // It turns on every other step, moves on every fourth, and is set where it stands in
        // between, sometimes twice.
        const float x = -2.0f + 0.06f * static_cast<float>(step / 4);
        const Pose pose{{x, 0.5f, 0}, glm::angleAxis(0.01f * static_cast<float>(step / 2), glm::vec3(0, 1, 0))};
        for (std::size_t i = 0; i < 2; ++i) {
            twins.worlds[i].setPose(pusher[i], pose);
            if (step % 5 == 0) twins.worlds[i].setPose(pusher[i], pose);
            twins.worlds[i].Step(kStep);
        }
        const Pose a = twins.worlds[0].pose(pushed[0]);
        const Pose b = twins.worlds[1].pose(pushed[1]);
        ASSERT_TRUE(SameBits(a.position, b.position)) << step;
        ASSERT_TRUE(SameBits(a.rotation, b.rotation)) << step;
        const auto rayA = twins.worlds[0].Raycast({x, 3, 0}, {0, -1, 0}, 25.0f);
        const auto rayB = twins.worlds[1].Raycast({x, 3, 0}, {0, -1, 0}, 25.0f);
        ASSERT_EQ(rayA.has_value(), rayB.has_value()) << step;
        if (rayA) {
            EXPECT_EQ(rayA->collider, rayB->collider) << step;
            EXPECT_TRUE(SameBits(rayA->point, rayB->point)) << step;
        }
    }
    EXPECT_GT(twins.worlds[0].pose(pushed[0]).position.x, 0.5f); // it was pushed
}

} // namespace
