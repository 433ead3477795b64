// The per-frame node-list walk of a simple node system over many entities, and the cost of an
// entity joining and leaving a family (pooled objects do so every time they are taken and
// returned).
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivSimpleSystem.h"
#include "Platform/Core/Context.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hivekit::Core;

class Lifetime : public Platform::Component {
public:
    float left = 1.0e9f;
};
class Sound : public Platform::Component {};

class LifetimeSystem : public KivSimpleSystem<Lifetime, Sound> {
protected:
    void UpdateNode(const Platform::Ref<Lifetime>& aLifetime, const Platform::Ref<Sound>&) override {
        aLifetime->left -= 1.0f / 64.0f;
        benchmark::DoNotOptimize(aLifetime->left);
    }
};

std::vector<Platform::Ref<KivEntity>> MakeEntities(int aCount) {
    std::vector<Platform::Ref<KivEntity>> out;
    out.reserve(static_cast<std::size_t>(aCount));
    for (int i = 0; i < aCount; ++i) {
        auto object = Platform::GameObject::Create("Sound " + std::to_string(i));
        out.push_back(object->AddComponent<KivEntity>());
        object->AddComponent<Lifetime>();
        object->AddComponent<Sound>();
    }
    return out;
}

void BM_SimpleSystemWalk(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    const int count = static_cast<int>(aState.range(0));
    auto system = KivEngine::Add<LifetimeSystem>(0);
    for (const auto& entity : MakeEntities(count)) KivEngine::AddEntity(entity);
    for (auto _ : aState) system->Execute();
    aState.SetItemsProcessed(aState.iterations() * count);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_SimpleSystemWalk)->Arg(1000)->Arg(10000);

// The walk a hand-written system does: Count read once, index operator, from the last node.
void BM_NodeListIndexWalk(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    const int count = static_cast<int>(aState.range(0));
    auto nodes = KivEngine::GetNodes<KivNode<Lifetime, Sound>>();
    for (const auto& entity : MakeEntities(count)) KivEngine::AddEntity(entity);
    for (auto _ : aState) {
        const int n = nodes->Count();
        for (int i = n - 1; i >= 0; --i) {
            auto& node = (*nodes)[i];
            node.Component1->left -= 1.0f / 64.0f;
            benchmark::DoNotOptimize(node.Component1->left);
        }
    }
    aState.SetItemsProcessed(aState.iterations() * count);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_NodeListIndexWalk)->Arg(1000)->Arg(10000);

// One entity leaving and joining again, with aState.range(0) others in the engine and three
// families listening.
void BM_EntityRemoveAndAdd(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    const int count = static_cast<int>(aState.range(0));
    auto a = KivEngine::GetNodes<KivNode<Lifetime, Sound>>();
    auto b = KivEngine::GetNodes<KivNode<Lifetime>>();
    auto c = KivEngine::GetNodes<KivNode<Sound>>();
    auto entities = MakeEntities(count + 1);
    for (const auto& entity : entities) KivEngine::AddEntity(entity);
    const auto& pooled = entities.back();
    for (auto _ : aState) {
        KivEngine::RemoveEntity(pooled);
        KivEngine::AddEntity(pooled);
    }
    benchmark::DoNotOptimize(a->Count() + b->Count() + c->Count());
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_EntityRemoveAndAdd)->Arg(1000)->Arg(10000);

} // namespace
