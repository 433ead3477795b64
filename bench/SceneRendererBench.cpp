// The scene side of a frame: walking the enabled cameras and renderers and handing them to the
// null backend, for a level-sized scene (props, ground, leg lines) beside an empty scene. The
// gap is the per-frame cost of the scene submission itself, without any GPU work.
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

#include <memory>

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

} // namespace
