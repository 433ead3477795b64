// The prop search alone: one creature with 20 free slots walking a circle among P props spread
// over 100 x 100 (sizes 0..20), one search per step. Its cost should grow no worse than
// linearly in P. Slots are freed again after each step so every frame searches.
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Systems/FindPickableSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Context.h"
#include "Platform/Scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Hivekit::Core::KivEngine;

// Each call builds its own world of one creature and range(0) props, then times Execute alone,
// with the moves between steps included.
void BM_FindPickableSearch(benchmark::State& aState) {
    const int count = static_cast<int>(aState.range(0));
    const auto creature = Platform::GameObject::Create("Creature");
    // Kept inactive until the collector's fields and the entity are in place, so activation sees
    // the finished set-up.
    creature->SetActive(false);
    const auto model = Platform::GameObject::Create("Model");
    model->transform().SetParent(&creature->transform(), false);
    const auto collector = creature->AddComponent<Zumbrat::PickItemCollector>();
    collector->ColelctorsCount = 20;
    collector->LastSize = 10;
    collector->PickRadius = 5.0f;
    collector->ModelHolder = Platform::RefTo(model->transform());
    KivEngine::AddEntity(creature->AddComponent<Hivekit::Core::KivEntity>());
    creature->SetActive(true);

    std::vector<Platform::Ref<Zumbrat::Pickable>> props;
    std::uint64_t seed = 12345;
    const auto next = [&seed] {
        // Unsigned overflow wraps by definition, so the fixed seed gives the same layout on every
        // run. The top 24 bits over 2^24 fit a float exactly and stay below 1.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(seed >> 40) / static_cast<float>(1ull << 24);
    };
    for (int i = 0; i < count; ++i) {
        const auto object = Platform::GameObject::Create("Prop");
        // Braces evaluate left to right, so x is drawn before z; a draw of 0.75 lands at 25.
        object->transform().setPosition({next() * 100.0f - 50.0f, 0.0f, next() * 100.0f - 50.0f});
        const auto prop = object->AddComponent<Zumbrat::Pickable>();
        // Truncation gives whole sizes: a draw of 0.5 makes 10.5, stored as 10.
        prop->Size = static_cast<int>(next() * 21.0f);
        KivEngine::AddEntity(object->AddComponent<Hivekit::Core::KivEntity>());
        props.push_back(prop);
    }
    const auto search = KivEngine::Add<Zumbrat::FindPickableSystem>(0);
    search->Start();
    float angle = 0.0f;
    for (auto _ : aState) {
        // At radius 30 this is about 0.3 units a step, a full lap in some 628 steps.
        angle += 0.01f;
        creature->transform().setPosition({30.0f * std::sin(angle), 0.0f, 30.0f * std::cos(angle)});
        search->Execute();
        aState.PauseTiming();
        for (const auto& slot : collector->Collectors()) {
            // The prop is released before Target is cleared, since the slot is the way to reach it
            // here.
            if (slot->Target) slot->Target->IsBusy = false;
            slot->Target = {};
            slot->Busy = false;
            slot->IsCollectProcess = false;
        }
        aState.ResumeTiming();
    }
    aState.SetComplexityN(count);
    // Clears this run's objects so the next prop count does not search them too.
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_FindPickableSearch)->Arg(250)->Arg(1000)->Arg(5000)->Complexity(benchmark::oN);

} // namespace
