// Start-up to the first lobby, headless and in-process: the start scene is read, built and run
// frame by frame (virtual 1/60 s frames) until the game enters the lobby; the statics are reset
// between iterations so each one is a cold start on an empty in-memory store.
#include "Platform/Core/Context.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/StateMachine/StateManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartupToLobby(benchmark::State& aState) {
    Platform::Debug::SetEchoToStderr(false);
    long long frames = 0;
    for (auto _ : aState) {
        Platform::Context::Current().Reset();
        Zumbrat::RegisterGameTypes();
        Platform::SceneLoader::LoadStartScene("Main");
        Platform::Ref<Zumbrat::StateManager> states;
        for (int frame = 0; frame < 600; ++frame) {
            Platform::PlayerLoop::RunFrame(1.0 / 60.0);
            ++frames;
            if (!states) states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
            if (states && states->CurrentStateName() == StateEnum::LobbyState) break;
        }
        if (!states || states->CurrentStateName() != StateEnum::LobbyState) {
            aState.SkipWithError("the start-up did not reach the lobby");
            break;
        }
    }
    aState.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_StartupToLobby)->Unit(benchmark::kMillisecond);

} // namespace
