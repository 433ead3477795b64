// One fixed physics step with many resting props: the cost the game pays every 0.02 s while a
// level's props lie asleep on the ground.
#include "Platform/Physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform::Physics;

namespace {

void BM_PhysicsStepRestingProps(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({1000, 1, 1000});
    ground.pose.position = {0, -0.5f, 0};
    world.CreateCollider(ground);

    // Props on a grid 2 m apart, a mix of boxes, spheres and capsules, dropped from just above.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        ColliderDesc d;
        switch (i % 3) {
        case 0: d.shape = ShapeDesc::Box({1, 1, 1}); break;
        case 1: d.shape = ShapeDesc::Sphere(0.5f); break;
        default: d.shape = ShapeDesc::Capsule(0.4f, 1.6f, CapsuleDirection::Z); break;
        }
        d.pose.position = {static_cast<float>(i % side) * 2.0f - side, 0.55f, static_cast<float>(i / side) * 2.0f - side};
        world.AttachBody(world.CreateCollider(d), BodyDesc{});
    }
    int settle = 0;
    do {
        world.Step(0.02f);
    } while (!world.awakeBodies().empty() && ++settle < 2000);
    state.counters["awake"] = static_cast<double>(world.awakeBodies().size());
    state.counters["settleSteps"] = settle;

    for (auto _ : state) {
        world.Step(0.02f);
        benchmark::DoNotOptimize(world.awakeBodies().data());
    }
}
BENCHMARK(BM_PhysicsStepRestingProps)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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
