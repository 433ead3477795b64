// The tween update's per-frame cost: 1000 running tweens moved by one frame. The tweens loop
// forever so the set stays the same from iteration to iteration (steady state, no allocation).
#include "Platform/Core/Context.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/Tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TweenUpdateTransformMoves(benchmark::State& state) {
    Platform::Context::Current().Reset();
    const auto count = static_cast<int>(state.range(0));
    std::vector<Platform::Ref<Platform::GameObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(Platform::GameObject::Create("Mover"));
        // One leg lasts 1 s, so at 1/60 s an update it takes 60 updates; Yoyo then runs it
        // backwards, so the movers keep changing position however many iterations are run.
        Platform::TweenMove(objects.back()->transform(), Platform::Vector3(1.0f, 2.0f, 3.0f), 1.0f)
            .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    for (auto _ : state) Platform::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    // Counts one item per tween and update: 600 iterations over 1000 movers report 600000 items.
    state.SetItemsProcessed(state.iterations() * count);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_TweenUpdateTransformMoves)->Arg(1000);

void BM_TweenUpdateValueTweens(benchmark::State& state) {
    Platform::Context::Current().Reset();
    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once up front, because each tween below keeps a raw pointer to its element; growing
    // the vector later could move the elements and leave those pointers dangling.
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        Platform::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
            .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    for (auto _ : state) Platform::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
    // The cast keeps the product signed, as count is a size_t here.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    // Must come while values is still alive, since the tweens' getters and setters point into it.
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_TweenUpdateValueTweens)->Arg(1000);

void BM_TweenUpdateSequences(benchmark::State& state) {
    Platform::Context::Current().Reset();
    const auto count = static_cast<int>(state.range(0));
    std::vector<Platform::Ref<Platform::GameObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(Platform::GameObject::Create("Pulse"));
        Platform::Transform& t = objects.back()->transform();
        // The two steps take 0.1 s each, so a loop is 0.2 s or about 12 updates; it ends back at
        // scale 1, so the restart needs no Yoyo.
        Platform::Sequence::Create()
            .Append(Platform::TweenScale(t, 1.12f, 0.1f))
            .Append(Platform::TweenScale(t, 1.0f, 0.1f))
            .SetLoops(-1);
    }
    for (auto _ : state) Platform::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    // An item is a whole sequence, not a step: 1000 sequences count as 1000 although they hold
    // 2000 tweens.
    state.SetItemsProcessed(state.iterations() * count);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_TweenUpdateSequences)->Arg(1000);

} // namespace
