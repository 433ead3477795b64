#include <benchmark/benchmark.h>
// Keeps the benchmark program buildable until the first real baselines land.
static void BM_Nothing(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Nothing);
