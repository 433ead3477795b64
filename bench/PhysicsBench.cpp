// One fixed physics step with many resting props: the cost the game pays every 0.02 s while a
// level's props lie asleep on the ground.
#include "Platform/Physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Platform::Physics;

namespace {

// Props on a grid 2 m apart, a mix of boxes, spheres and capsules, dropped from just above and
// stepped until all sleep; returns the steps that took. aIds, when given, gets the ground's id
// and every prop's.
int RestingProps(PhysicsWorld& world, int count, std::vector<ColliderId>* aIds = nullptr) {
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({1000, 1, 1000});
    ground.pose.position = {0, -0.5f, 0};
    const ColliderId groundId = world.CreateCollider(ground);
    if (aIds) aIds->push_back(groundId);

    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        ColliderDesc d;
        switch (i % 3) {
        case 0: d.shape = ShapeDesc::Box({1, 1, 1}); break;
        case 1: d.shape = ShapeDesc::Sphere(0.5f); break;
        default: d.shape = ShapeDesc::Capsule(0.4f, 1.6f, CapsuleDirection::Z); break;
        }
        d.pose.position = {static_cast<float>(i % side) * 2.0f - side, 0.55f, static_cast<float>(i / side) * 2.0f - side};
        const ColliderId id = world.CreateCollider(d);
        world.AttachBody(id, BodyDesc{});
        if (aIds) aIds->push_back(id);
    }
    int settle = 0;
    do {
        world.Step(0.02f);
    } while (!world.awakeBodies().empty() && ++settle < 2000);
    return settle;
}

// A level's props as it loads them: boxes on their faces and upright capsules placed at rest on
// a ground as wide as a level, each on its own, a tenth of a millimetre into the ground (as the
// level files place them), stepped from their placing until all sleep. Arg 1: a body placed at
// rest sleeps once the world knows it rests, as now; arg 0: every body waits the rest window.
void BM_PlacedPropsComeToRest(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            PhysicsWorld world;
            world.setRestOnArrival(state.range(1) != 0);
            ColliderDesc ground;
            ground.shape = ShapeDesc::Box({1, 1, 1});
            ground.scale = {1955, 1, 1955};
            ground.pose.position = {0, -0.5f, 0};
            world.CreateCollider(ground);
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
            for (int i = 0; i < count; ++i) {
                ColliderDesc d;
                const bool box = i % 3 != 0;
                d.shape = box ? ShapeDesc::Box({1, 1, 1}) : ShapeDesc::Capsule(0.5f, 2.0f);
                d.scale = box ? glm::vec3(0.6f, 0.5f, 0.8f) : glm::vec3(0.4f, 0.29f, 0.4f);
                d.pose.position = {static_cast<float>(i % side) * 2.5f - side, (box ? 0.25f : 0.29f) - 1e-4f,
                                   static_cast<float>(i / side) * 2.5f - side};
                d.pose.rotation = glm::angleAxis(0.37f * static_cast<float>(i), glm::vec3(0, 1, 0));
                world.AttachBody(world.CreateCollider(d), BodyDesc{});
            }
            state.ResumeTiming();
            steps = 0;
            do {
                world.Step(0.02f);
            } while (!world.awakeBodies().empty() && ++steps < 500);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_PlacedPropsComeToRest)->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMillisecond);

void BM_PhysicsStepRestingProps(benchmark::State& state) {
    PhysicsWorld world;
    const int settle = RestingProps(world, static_cast<int>(state.range(0)));
    state.counters["awake"] = static_cast<double>(world.awakeBodies().size());
    state.counters["settleSteps"] = settle;

    for (auto _ : state) {
        world.Step(0.02f);
        benchmark::DoNotOptimize(world.awakeBodies().data());
    }
}
BENCHMARK(BM_PhysicsStepRestingProps)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same props while a character walks among them (a kinematic capsule moved every step, as
// the player's controller is) and a ball rolls, each up and down a lane between two columns of
// props, close enough to be paired with them without waking them: what a level's sleeping
// props add to a step that has something moving.
void BM_PhysicsStepRestingPropsBesideMovers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsWorld world;
    RestingProps(world, count);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Lane k runs between the grid's columns k and k + 1.
    const auto lane = [side](int aK) { return static_cast<float>(-side + 1 + 2 * aK); };
    const float middle = static_cast<float>(-side + 2 * (side / 2));

    ColliderDesc walker;
    walker.shape = ShapeDesc::Capsule(0.3f, 1.8f, CapsuleDirection::Y);
    walker.pose.position = {lane(side / 2 - 1), 0.95f, middle};
    const ColliderId walkerId = world.CreateCollider(walker);
    BodyDesc kinematic;
    kinematic.isKinematic = true;
    world.AttachBody(walkerId, kinematic);
    ColliderDesc ball;
    ball.shape = ShapeDesc::Sphere(0.3f);
    ball.pose.position = {lane(side / 2), 0.3f, middle};
    const ColliderId ballId = world.CreateCollider(ball);
    world.AttachBody(ballId, BodyDesc{});

    int step = 0;
    for (auto _ : state) {
        // 4 m each way at 1.5 m/s (walker) and 1 m/s (ball).
        const float phase = static_cast<float>(step++ % 300) / 300.0f;
        const float along = phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
        world.setPose(walkerId, Pose{{lane(side / 2 - 1), 0.95f, middle - 2.0f + 4.0f * along}, {}});
        world.setVelocity(ballId, {0.0f, world.velocity(ballId).y, phase < 0.5f ? 1.0f : -1.0f});
        world.Step(0.02f);
        benchmark::DoNotOptimize(world.awakeBodies().data());
    }
    state.counters["awake"] = static_cast<double>(world.awakeBodies().size());
}
BENCHMARK(BM_PhysicsStepRestingPropsBesideMovers)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A growth's rescale: the ground and every resting prop scaled about one point in each frame,
// one step a frame, between 1 and 0.9 and back. Arg 0 writes each collider's scale and then its
// pose, as the scene's sync did; arg 1 writes both at once, as it does now. Sleeping props moved
// with their ground sleep on, so "awake" stays 0.
void BM_RescaleRestingProps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool oneWrite = state.range(1) != 0;
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    RestingProps(world, count, &ids);
    std::vector<Pose> poses;
    std::vector<glm::vec3> scales;
    for (ColliderId id : ids) {
        poses.push_back(world.pose(id));
        scales.push_back(world.scale(id));
    }
    const glm::vec3 pivot{1.0f, 0.0f, -2.0f};
    std::size_t awake = 0;
    int frame = 0;
    for (auto _ : state) {
        const int f = frame++ % 40;
        const float k = 1.0f - 0.005f * static_cast<float>(f < 20 ? f + 1 : 39 - f);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Pose pose{pivot + k * (poses[i].position - pivot), poses[i].rotation};
            if (oneWrite) {
                world.setScaleAndPose(ids[i], scales[i] * k, pose);
            } else {
                world.setScale(ids[i], scales[i] * k);
                world.setPose(ids[i], pose);
            }
        }
        world.Step(0.02f);
        awake = std::max(awake, world.awakeBodies().size());
    }
    state.counters["colliders"] = static_cast<double>(ids.size());
    state.counters["awake"] = static_cast<double>(awake);
}
BENCHMARK(BM_RescaleRestingProps)->Args({200, 0})->Args({200, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// A walking frame's queries among resting props: a creature's grounding ray (25 m down from
// 1 m above its feet), a camera linecast and a capsule's move (its sweeps and overlap tests),
// the creature walking a lane across the field. What the broadphase's trees cost each query.
void BM_QueriesAmongRestingProps(benchmark::State& state) {
    PhysicsWorld world;
    const int count = static_cast<int>(state.range(0));
    RestingProps(world, count);
    const float side = std::ceil(std::sqrt(static_cast<float>(count)));
    ControllerDesc d;
    d.pose.position = {-side - 1.0f, 1.2f, -side};
    const ColliderId walker = world.CreateController(d);

    float x = -side - 1.0f;
    float dir = 1.0f;
    for (auto _ : state) {
        x += dir * 0.05f;
        if (std::abs(x) > side) dir = -dir;
        const glm::vec3 feet{x, 0.1f, x * 0.5f - side * 0.25f};
        benchmark::DoNotOptimize(world.Raycast(feet + glm::vec3(0, 1, 0), {0, -1, 0}, 25.0f));
        benchmark::DoNotOptimize(world.Linecast(feet + glm::vec3(0, 1, 0), feet + glm::vec3(-3, 3, -3)));
        benchmark::DoNotOptimize(world.Move(walker, {dir * 0.05f, -0.2f, 0.0f}));
    }
}
BENCHMARK(BM_QueriesAmongRestingProps)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

#include "Platform/Core/Context.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace {

// The same through the scene: the step plus the transform sync and the write-back around it.
void BM_SceneStepRestingProps(benchmark::State& state) {
    using namespace Platform;
    Platform::Context::Current().Reset();
    const int count = static_cast<int>(state.range(0));
    auto ground = GameObject::Create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({1000, 1, 1000});
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        auto prop = GameObject::Create("Prop");
        prop->transform().setPosition(
            {static_cast<float>(i % side) * 2.0f - side, 0.55f, static_cast<float>(i / side) * 2.0f - side});
        prop->AddComponent<BoxCollider>();
        prop->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 2000; ++i) {
        Physics::Simulate(0.02f);
        if (Physics::SceneWorld().awakeBodies().empty()) break;
    }
    state.counters["awake"] = static_cast<double>(Physics::SceneWorld().awakeBodies().size());
    for (auto _ : state) Physics::Simulate(0.02f);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_SceneStepRestingProps)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
