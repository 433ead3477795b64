// Joins held while a scene is built: what waits joins as it would have joined at once.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::Physics;

namespace {

// Builds the same scene in two physics worlds, one of them with its joins held, and demands
// identical results down to the bits of every float. Each script runs once per world and records
// the ids it made and the ray hits it saw; both worlds are then stepped in lockstep and compared.
// Two further tests cover a step taken while a hold is still on, and a creation batch in a scene,
// whose colliders must be there to hit when its objects wake. Every hold is paired with a release.
constexpr float kStep = 0.02f;

// What a build script made, and what it saw of the world on the way.
struct Built {
    // In creation order, with the ground at index 0; the scripts pick colliders by these indices.
    std::vector<ColliderId> ids;
    std::vector<float> seen;
};

ColliderId Static(PhysicsWorld& aWorld, ShapeDesc aShape, glm::vec3 aPosition) {
    ColliderDesc d;
    d.shape = std::move(aShape);
    d.pose.position = aPosition;
    return aWorld.CreateCollider(d);
}

// As the scene makes a prop: a static collider, given its body right after.
ColliderId Prop(PhysicsWorld& aWorld, ShapeDesc aShape, glm::vec3 aPosition) {
    const ColliderId id = Static(aWorld, std::move(aShape), aPosition);
    // Under a hold the collider can still be waiting when its body arrives, so a prop tests a
    // change from static to dynamic made before the join.
    aWorld.AttachBody(id, BodyDesc{});
    return id;
}

// A heap of touching props on a ground: the order they join in decides their pairs and so
// how the solver pushes them apart.
void Heap(PhysicsWorld& aWorld, Built& aBuilt) {
    aBuilt.ids.push_back(Static(aWorld, ShapeDesc::Box({40, 1, 40}), {0, -0.5f, 0}));
    for (int i = 0; i < 12; ++i) {
        // Three layers of four: i = 5 gives x 0.45, y 1.4, z 0.2. The spacing of 0.45 across and
        // 0.9 up is less than the props' size of 1, so neighbours start out overlapping and the
        // solver has work from the first step.
        const glm::vec3 at{0.45f * static_cast<float>(i % 4), 0.5f + 0.9f * static_cast<float>(i / 4), 0.1f * static_cast<float>(i % 3)};
        aBuilt.ids.push_back(i % 2 == 0 ? Prop(aWorld, ShapeDesc::Box({1, 1, 1}), at)
                                        : Prop(aWorld, ShapeDesc::Sphere(0.5f), at));
    }
}

void RecordHit(PhysicsWorld& aWorld, glm::vec3 aFrom, Built& aBuilt) {
    const std::optional<RayHit> hit = aWorld.Raycast(aFrom, {0, -1, 0}, 50.0f);
    // A miss is stored as a height the ray cannot reach, so it still takes a place in the list and
    // cannot pass for a hit.
    aBuilt.seen.push_back(hit ? hit->point.y : -1000.0f);
}

// The build runs once for each world, so it must make the same calls in the same order both times
// and touch only its arguments.
struct Script {
    const char* name;
    std::function<void(PhysicsWorld&, Built&)> build;
};

const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = {
        {"a heap of props, each made static and given its body", Heap},
        {"one from the middle destroyed, one made after",
         [](PhysicsWorld& aWorld, Built& aBuilt) {
             Heap(aWorld, aBuilt);
             aWorld.DestroyCollider(aBuilt.ids[5]);
             // The destroyed id has to leave the list, because the poses of all listed ids are
             // read at the end.
             aBuilt.ids.erase(aBuilt.ids.begin() + 5);
             aBuilt.ids.push_back(Prop(aWorld, ShapeDesc::Box({1, 2, 1}), {0.2f, 4.0f, 0.2f}));
         }},
        {"switched off and on, made kinematic and back, on the way",
         [](PhysicsWorld& aWorld, Built& aBuilt) {
             Heap(aWorld, aBuilt);
             // Both toggles end where they began, so only the layer is left changed; what is
             // tested is that the detour leaves the same join order in both worlds.
             aWorld.setEnabled(aBuilt.ids[3], false);
             aWorld.setKinematic(aBuilt.ids[12], true);
             aWorld.setEnabled(aBuilt.ids[3], true);
             aWorld.setKinematic(aBuilt.ids[12], false);
             aWorld.setLayer(aBuilt.ids[7], 2);
         }},
        {"queried, moved and pushed while building",
         [](PhysicsWorld& aWorld, Built& aBuilt) {
             aBuilt.ids.push_back(Static(aWorld, ShapeDesc::Box({40, 1, 40}), {0, -0.5f, 0}));
             aBuilt.ids.push_back(Prop(aWorld, ShapeDesc::Box({1, 1, 1}), {0, 0.5f, 0}));
             RecordHit(aWorld, {0, 10, 0}, aBuilt); // the waiting box is there to hit
             aBuilt.ids.push_back(Prop(aWorld, ShapeDesc::Sphere(0.5f), {0.6f, 1.6f, 0}));
             // Lowers the ground's top from 0 to -0.1 after a query has already run and before the
             // later props are made.
             aWorld.setPose(aBuilt.ids[0], Pose{{0, -0.6f, 0}, glm::quat(1, 0, 0, 0)});
             aBuilt.ids.push_back(Prop(aWorld, ShapeDesc::Box({1, 1, 1}), {-0.6f, 0.5f, 0}));
             aWorld.setVelocity(aBuilt.ids[3], {1, 0, 0});
             aBuilt.ids.push_back(Prop(aWorld, ShapeDesc::Sphere(0.5f), {-0.6f, 1.6f, 0.1f}));
             aWorld.WakeUp(aBuilt.ids[4]);
             RecordHit(aWorld, {0.6f, 10, 0}, aBuilt);
         }},
    };
    return scripts;
}

void ExpectSameBits(float aA, float aB, const std::string& aWhat) {
    // Compares bytes, not values: a tolerance would hide a small drift, and == would take 0 and -0
    // as equal.
    EXPECT_EQ(0, std::memcmp(&aA, &aB, sizeof aA)) << aWhat << ": " << aA << " vs " << aB;
}

TEST(HeldJoins, AWorldBuiltWithJoinsHeldPlaysAsOneBuiltWithout) {
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.name);
        PhysicsWorld plain;
        PhysicsWorld held;
        Built plainBuilt;
        Built heldBuilt;
        script.build(plain, plainBuilt);
        held.HoldJoins();
        held.HoldJoins(); // holds count: the inner release joins nothing yet
        script.build(held, heldBuilt);
        held.ReleaseJoins();
        held.ReleaseJoins();
        // Equal ids let one id stand for the same collider in both worlds in the checks below.
        ASSERT_EQ(plainBuilt.ids, heldBuilt.ids);
        ASSERT_EQ(plainBuilt.seen.size(), heldBuilt.seen.size());
        for (std::size_t i = 0; i < plainBuilt.seen.size(); ++i)
            ExpectSameBits(plainBuilt.seen[i], heldBuilt.seen[i], "hit " + std::to_string(i));
        for (int step = 0; step < 120; ++step) {
            plain.Step(kStep);
            held.Step(kStep);
            // Checked after each step, so a divergence is reported at the step where it first
            // shows in the awake list, not only in the final poses.
            ASSERT_EQ(plain.awakeBodies(), held.awakeBodies()) << "step " << step;
        }
        for (const ColliderId id : plainBuilt.ids) {
            const Pose a = plain.pose(id);
            const Pose b = held.pose(id);
            for (int k = 0; k < 3; ++k) ExpectSameBits(a.position[k], b.position[k], "position");
            for (int k = 0; k < 4; ++k) ExpectSameBits(a.rotation[k], b.rotation[k], "rotation");
            EXPECT_EQ(plain.IsSleeping(id), held.IsSleeping(id));
        }
    }
}

TEST(HeldJoins, AStepJoinsWhatWaits) {
    PhysicsWorld world;
    world.HoldJoins();
    Static(world, ShapeDesc::Box({40, 1, 40}), {0, -0.5f, 0});
    const ColliderId prop = Prop(world, ShapeDesc::Sphere(0.5f), {0, 5, 0});
    world.Step(kStep); // the hold is still on
    EXPECT_LT(world.pose(prop).position.y, 5.0f);
    // The ground has no body, so the prop is the only entry.
    EXPECT_EQ(world.awakeBodies(), std::vector<ColliderId>{prop});
    world.ReleaseJoins();
}

// A behaviour that looks down for ground as it wakes.
struct LooksDownOnAwake : Behaviour {
    bool sawGround = false;
    // The ray runs from y 10 down to y -10 and any collider on it counts as a hit.
    void Awake() override { sawGround = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f); }
};

class HeldJoinsInScene : public TestSupport::StaticsFixture {};

TEST_F(HeldJoinsInScene, ABatchsCollidersJoinAsItEndsBeforeItsObjectsWake) {
    Ref<GameObject> prop;
    Ref<LooksDownOnAwake> looker;
    {
        // The inner scope matters: the batch ends at its closing brace, and the check right after
        // it relies on that.
        CreationBatch batch;
        auto ground = GameObject::Create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({40, 1, 40});
        prop = GameObject::Create("Prop");
        prop->transform().setPosition({0, 3, 0});
        prop->AddComponent<SphereCollider>();
        // Added after the collider, the same order in which Prop builds its bodies.
        prop->AddComponent<Rigidbody>();
        looker = GameObject::Create("Looker")->AddComponent<LooksDownOnAwake>();
        EXPECT_FALSE(looker->sawGround); // not awake yet
    }
    EXPECT_TRUE(looker->sawGround);
    // The prop joined as a body: it falls.
    for (int i = 0; i < 10; ++i) PlayerLoop::RunFrame(kStep);
    EXPECT_LT(prop->transform().position().y, 3.0f);
}

} // namespace
