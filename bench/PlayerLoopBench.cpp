// Baselines for the scene layer's per-frame path: one frame over many behaviours (fixed step,
// update, late update, runs), and component look-ups.
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <benchmark/benchmark.h>

namespace {

// Gives the frame something to dispatch in both phases: one float addition in each Update and one
// increment in each FixedUpdate, so the measured time is mostly the loop's own work.
class Spinner : public Platform::Behaviour {
public:
    void Update() override { angle += Platform::Time::deltaTime(); }
    void FixedUpdate() override { ++fixedSteps; }
    // Never finishes: each pass suspends until the next frame, so a started run costs one
    // resumption per frame for the whole benchmark.
    Platform::Run Blink() {
        for (;;) co_await Platform::NextFrame{};
    }
    float angle = 0.0f;
    int fixedSteps = 0;
};

// Shares no base with Behaviour, so finding a component by this type needs a check of the object's
// runtime type. The virtual destructor is what makes it polymorphic.
struct IMarker {
    virtual ~IMarker() = default;
};
class Marked : public Platform::Behaviour, public IMarker {};

void BM_PlayerLoopFrame(benchmark::State& state) {
    Platform::Context::Current().Reset();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto spinner = Platform::GameObject::Create("Spinner")->AddComponent<Spinner>();
        // One behaviour in four also carries a run: 25 of 100, 250 of 1000.
        if (i % 4 == 0) spinner->StartRun(spinner->Blink());
    }
    Platform::PlayerLoop::RunFrame(1.0 / 60.0); // Start calls out of the way
    for (auto _ : state) Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    // Counts behaviours, not frames, so the rates for 100 and 1000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * count);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_PlayerLoopFrame)->Arg(100)->Arg(1000);

void BM_GetComponentByInterface(benchmark::State& state) {
    Platform::Context::Current().Reset();
    auto go = Platform::GameObject::Create("Many");
    // These eight do not implement IMarker, so only the component added after them can satisfy the
    // look-up.
    for (int i = 0; i < 8; ++i) go->AddComponent<Spinner>();
    go->AddComponent<Marked>();
    for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<IMarker>());
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_GetComponentByInterface);

void BM_WorldPositionOfDeepChild(benchmark::State& state) {
    Platform::Context::Current().Reset();
    auto root = Platform::GameObject::Create("Root");
    Platform::Transform* at = &root->transform();
    for (int i = 0; i < 8; ++i) {
        auto child = Platform::GameObject::Create("Child");
        child->transform().SetParent(at, false);
        // Eight links of 1 along x put the deepest child at the root's x plus 8, a value that
        // depends on every link of the chain.
        child->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        at = &child->transform();
    }
    float x = 0.0f;
    for (auto _ : state) {
        root->transform().setLocalPosition({x, 0.0f, 0.0f}); // dirties the whole chain
        x += 1.0f;
        benchmark::DoNotOptimize(at->position());
    }
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_WorldPositionOfDeepChild);

} // namespace
