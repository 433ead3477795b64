// Raising an event must not allocate when its handlers stay the same (the list is shared with the
// raise, not copied), and the per-frame HUD texts ("F0", "{0:00}:{1:00}") stay cheap.
#include "Platform/Events/Event.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/NumberFormat.h"

#include <benchmark/benchmark.h>

namespace {

struct Receiver {
    int sum = 0;
    void OnValue(int aValue) { sum += aValue; }
};

void BM_EventInvokeEightHandlers(benchmark::State& aState) {
    Platform::Event<int> e;
    Receiver receivers[8];
    for (auto& r : receivers) e += Platform::Bind(&r, &Receiver::OnValue);
    for (auto _ : aState) {
        e.Invoke(1);
        benchmark::DoNotOptimize(receivers[0].sum);
    }
}
BENCHMARK(BM_EventInvokeEightHandlers);

void BM_FormatTimer(benchmark::State& aState) {
    int seconds = 0;
    for (auto _ : aState) {
        std::string s = Platform::FormatInvariant("{0:00}:{1:00}", seconds / 60, seconds % 60);
        benchmark::DoNotOptimize(s);
        seconds = (seconds + 1) % 3600;
    }
}
BENCHMARK(BM_FormatTimer);

void BM_ToStringF2(benchmark::State& aState) {
    float v = 0.0f;
    for (auto _ : aState) {
        std::string s = Platform::ToStringInvariant(v, "F2");
        benchmark::DoNotOptimize(s);
        v += 0.37f;
    }
}
BENCHMARK(BM_ToStringF2);

} // namespace
