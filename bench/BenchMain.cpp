// The benchmark program's entry point: one Platform::Context for the whole run, which each
// benchmark resets (Context::Reset) where it needs a fresh start.
#include "Platform/Core/Context.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Platform::Context context;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
