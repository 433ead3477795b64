// The scene side of a frame: walking the enabled cameras and renderers and handing them to the
// null backend, for a level-sized scene (props, ground, leg lines) beside an empty scene. The
// gap is the per-frame cost of the scene submission itself, without any GPU work.
// BM_SceneSubmissionWalking is the walking frame's view of larger levels: a camera that moves
// every frame above a field of props, a few of which move too; what it sees stays about the
// same whatever the field's size, so its cost should too.
#include "Platform/Core/Context.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

void BuildLevel(int aProps, int aLegs) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto opaque = std::make_shared<Material>("Prop");
    auto glass = std::make_shared<Material>("Glass");
    glass->SetTransparent();
    for (int i = 0; i < aProps; ++i) {
        auto prop = GameObject::Create("Prop");
        prop->transform().setPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
        prop->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
        prop->AddComponent<MeshRenderer>()->setSharedMaterial(i % 4 == 0 ? glass : opaque);
    }
    for (int i = 0; i < aLegs; ++i) {
        auto line = GameObject::Create("Leg")->AddComponent<LineRenderer>();
        line->setPositionCount(51);
        for (int p = 0; p < 51; ++p) line->SetPosition(p, {static_cast<float>(p) * 0.1f, 1.0f, static_cast<float>(i)});
    }
}

void BM_SceneSubmission(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    NullRenderer backend;
    SceneRenderer::Install(backend);
    BuildLevel(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(1)));
    for (auto _ : aState) {
        SceneRenderer::RenderFrame();
        benchmark::DoNotOptimize(backend.LastFrameStats());
    }
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_SceneSubmission)->Args({0, 0})->Args({400, 8});

void BM_SceneSubmissionWalking(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    NullRenderer backend;
    SceneRenderer::Install(backend);
    const int props = static_cast<int>(aState.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(props))));
    constexpr float kSpacing = 2.0f;
    auto ground = GameObject::Create("Ground");
    ground->transform().setLocalScale(Vector3(static_cast<float>(side) * kSpacing / 10.0f));
    ground->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Plane);
    ground->AddComponent<MeshRenderer>()->castShadows = false;
    auto opaque = std::make_shared<Material>("Prop");
    std::vector<Transform*> movers;
    for (int i = 0; i < props; ++i) {
        auto prop = GameObject::Create("Prop");
        const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * kSpacing;
        const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * kSpacing;
        prop->transform().setPosition({x, 0.5f, z});
        prop->AddComponent<MeshFilter>()->SetPrimitive(i % 3 == 0 ? PrimitiveShape::Sphere : PrimitiveShape::Box);
        prop->AddComponent<MeshRenderer>()->setSharedMaterial(opaque);
        if (i % (props / 8 + 1) == 0) movers.push_back(&prop->transform());
    }
    std::vector<LineRenderer*> legs;
    for (int i = 0; i < 8; ++i) {
        auto line = GameObject::Create("Leg")->AddComponent<LineRenderer>();
        line->setPositionCount(21);
        legs.push_back(line.Get());
    }
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    float angle = 0.0f;
    for (auto _ : aState) {
        // The creature walks a circle of 20 m; the camera follows 8 m up and 10 m behind.
        angle += 0.01f;
        const glm::vec3 creature{20.0f * std::cos(angle), 0.5f, 20.0f * std::sin(angle)};
        const glm::vec3 heading{-std::sin(angle), 0.0f, std::cos(angle)};
        camera->transform().setPosition(creature - 10.0f * heading + glm::vec3(0.0f, 8.0f, 0.0f));
        camera->transform().LookAt(creature);
        for (std::size_t m = 0; m < movers.size(); ++m) {
            Vector3 p = movers[m]->position();
            p.y = 0.5f + 0.25f * std::sin(angle * 10.0f + static_cast<float>(m));
            movers[m]->setPosition(p);
        }
        for (std::size_t l = 0; l < legs.size(); ++l) {
            for (int p = 0; p < 21; ++p)
                legs[l]->SetPosition(p, creature + glm::vec3(static_cast<float>(l) * 0.1f, static_cast<float>(p) * 0.05f, 0.0f));
        }
        SceneRenderer::RenderFrame();
        benchmark::DoNotOptimize(backend.LastFrameStats());
    }
    aState.counters["meshes"] = static_cast<double>(backend.LastFrameStats().meshes);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_SceneSubmissionWalking)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
