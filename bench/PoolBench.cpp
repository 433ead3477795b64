// Taking a pooled object by name and giving it back is the per-play path of sounds and
// effects: a hash of the name, a stack pop and push, the take and store paths. No allocation
// once the pool has its objects.
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Pools/PoolTypes.h"
#include "Platform/Core/Context.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Resources/Template.h"
#include "Platform/Serialization/Json.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_PoolTakeAndReturn(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    Hivekit::Pools::RegisterPoolTypes();
    auto tree = Platform::ObjectTree::ParseTemplate(
        Platform::Json::parse(R"({"name": "BenchSound", "components": [{"type": "Hivekit.Pools.KivPoolable"},
            {"type": "Hivekit.Core.KivEntity"}]})"),
        "bench.template.json");
    Hivekit::Pools::KivPoolPreset::Item item;
    item.prefab = Platform::Ref<Platform::Template>(Platform::ObjectTree::ToTemplate(std::move(tree).value()));
    item.initialSize = 4;
    Hivekit::Pools::KivPool::Add(item);
    for (auto _ : aState) {
        auto taken = Hivekit::Pools::KivPool::Get<Hivekit::Pools::KivPoolable>("BenchSound");
        benchmark::DoNotOptimize(taken.Get());
        taken->ReturnToPool();
    }
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_PoolTakeAndReturn);

} // namespace
