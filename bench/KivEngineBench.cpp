// Baseline cost of one frame's Execute walk through the root scenario, with the systems spread
// over nested scenarios as the game does (Menu, Gameplay, Services, ...).
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Hivekit::Core;

class CountingSystem : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { benchmark::DoNotOptimize(++_steps); }

private:
    long _steps = 0;
};

// aSystems systems in aScenarios nested scenarios (priorities spread so lists stay sorted).
void Build(int aSystems, int aScenarios) {
    Platform::Context::Current().Reset();
    for (int s = 0; s < aScenarios; ++s) {
        auto scenario = std::make_shared<KivScenario>("Scenario " + std::to_string(s));
        KivEngine::Add(scenario, s % 3);
        for (int i = s; i < aSystems; i += aScenarios) scenario->Add(std::make_shared<CountingSystem>(), i % 5);
    }
}

void BM_EngineExecute(benchmark::State& aState) {
    const int systems = static_cast<int>(aState.range(0));
    Build(systems, systems >= 10 ? 10 : 1);
    for (auto _ : aState) KivEngine::Execute();
    aState.SetItemsProcessed(aState.iterations() * systems);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_EngineExecute)->Arg(10)->Arg(100)->Arg(1000);

// The delayed-call step with many calls counting down and none due.
void BM_DelayedCallStep(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    const int calls = static_cast<int>(aState.range(0));
    for (int i = 0; i < calls; ++i) KivDelayed::Call(1.0e9f, [] {});
    Platform::Time::Internal::BeginFrame(1.0 / 64.0);
    for (auto _ : aState) KivEngine::Execute();
    aState.SetItemsProcessed(aState.iterations() * calls);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_DelayedCallStep)->Arg(10)->Arg(1000);

} // namespace
