// Injecting an already-known class only walks its stored member lists: no scan, no allocation.
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"

#include <benchmark/benchmark.h>

#include <tuple>

namespace {

// Times repeated injection into one client. The container holds one singleton per dependency type,
// the client lists two fields and one setter in kInject, and each timed pass writes the same three
// pointers again.
struct BenchDepA {};
struct BenchDepB {};
struct BenchClient {
    BenchDepA* a = nullptr;
    BenchDepB* b = nullptr;
    BenchDepA* c = nullptr;
    void SetC(BenchDepA* aValue) { c = aValue; }
    // Both a and c take a BenchDepA, so both end up with the one registered instance, c by way of
    // SetC.
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&BenchClient::a),
                                               Hivekit::Inject::InjectField(&BenchClient::b),
                                               Hivekit::Inject::InjectProperty(&BenchClient::SetC)};
};

void BM_InjectKnownClass(benchmark::State& aState) {
    Hivekit::Inject::KivInjectContainer container;
    BenchDepA a;
    BenchDepB b;
    container.RegisterSingleton<BenchDepA>(&a);
    container.RegisterSingleton<BenchDepB>(&b);
    BenchClient client;
    container.Inject(&client); // first injection registers the class
    for (auto _ : aState) {
        container.Inject(&client);
        benchmark::DoNotOptimize(client.c);
    }
}
BENCHMARK(BM_InjectKnownClass);

} // namespace
