// One frame of a steady particle effect: the simulation step (age, move, retire, emit) and the
// submission of one mesh per live particle to the null backend, for a few pool sizes. The
// effect is warmed first, so the pool is full and the frames measure the steady state.
#include "Platform/Core/Context.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Random/Random.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

void BM_ParticleFrame(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    Random::InitState(7);
    NullRenderer backend;
    SceneRenderer::Install(backend);
    const int count = static_cast<int>(aState.range(0));
    auto system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    system->main.maxParticles = count;
    system->main.startLifetime = 1.0f;
    system->main.gravityModifier = 1.0f;
    system->emission.rateOverTime = static_cast<float>(count); // one lifetime refills the pool
    system->Play();
    PlayerLoop::RunFrames(128, 1.0 / 64.0);
    for (auto _ : aState) {
        PlayerLoop::RunFrame(1.0 / 64.0);
        benchmark::DoNotOptimize(backend.LastFrameStats());
    }
    aState.counters["particles"] = static_cast<double>(system->particleCount());
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
