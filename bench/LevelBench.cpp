// The largest shipped level: loading and unloading it through the scene loader, one game frame
// (physics, the Gameplay scenario and the rest of the player loop) while it is played, and the
// Gameplay scenario's frame step alone, headless, with the game started from its start scene as
// the program does.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Gameplay.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Serialization/Json.h"

#include "ShippedLevels.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool RunUntilDone(const std::shared_ptr<Platform::AsyncOperation>& aOperation) {
    for (int i = 0; i < 20 && !aOperation->isDone(); ++i) Platform::PlayerLoop::RunFrame(kFrame);
    return aOperation->isDone() && !aOperation->failed();
}

void BM_LoadAndUnloadLargestLevel(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Zumbrat::RegisterLevelContentTypes();
    const std::string level = Bench::LargestLevel();
    if (level.empty()) {
        aState.SkipWithError("no shipped level");
        return;
    }
    for (auto _ : aState) {
        if (!RunUntilDone(Platform::SceneLoader::LoadSceneAsync(level)) ||
            !RunUntilDone(Platform::SceneLoader::UnloadSceneAsync(level))) {
            aState.SkipWithError("the level did not load and unload");
            break;
        }
    }
    aState.SetLabel(level);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_LoadAndUnloadLargestLevel)->Unit(benchmark::kMillisecond);

// The first of those loads' two steps as a level played for the first time in a run takes it
// (the scene loader keeps the tree of a file it read, so the loads above read it once): the
// largest level's file read, its JSON read into the document, and the object tree read and
// checked from it.
void BM_ReadLargestLevelFile(benchmark::State& aState) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Zumbrat::RegisterLevelContentTypes();
    const std::string level = Bench::LargestLevel();
    const std::string file = Platform::SceneLoader::SceneFile(level);
    for (auto _ : aState) {
        Platform::Result<std::string> text = Platform::AssetRoot::ReadFile(file);
        Platform::Result<Platform::Json> json = text ? Platform::ReadJson(text.value(), file)
                                                     : Platform::Result<Platform::Json>(Platform::Fail(text.error()));
        auto tree = json ? Platform::ObjectTree::ParseScene(std::move(json).value(), file)
                         : Platform::Result<std::unique_ptr<Platform::ObjectTree>>(Platform::Fail(json.error()));
        if (!tree) {
            aState.SkipWithError(tree.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(tree.value()->objects().size());
    }
    aState.SetLabel(level);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_ReadLargestLevelFile)->Unit(benchmark::kMillisecond);

// Starts the game from its start scene and swaps its level for the largest one, with the props
// settled; false (the benchmark skipped, the statics reset) if that fails.
bool PlayLargestLevel(benchmark::State& aState, std::string& aLevel) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Zumbrat::RegisterGameTypes();
    Zumbrat::RegisterLevelContentTypes();
    aLevel = Bench::LargestLevel();
    Platform::SceneLoader::LoadStartScene("Main");
    Platform::Ref<Zumbrat::StateManager> states;
    for (int frame = 0; frame < 600 && !(states && states->CurrentStateName() == StateEnum::LobbyState); ++frame) {
        Platform::PlayerLoop::RunFrame(kFrame);
        if (!states) states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    }
    auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>();
    if (aLevel.empty() || !states || !manager) {
        aState.SkipWithError("the game did not start");
        Platform::Context::Current().Reset();
        return false;
    }
    bool loaded = false;
    manager->UnloadCurrentAndLoad(aLevel);
    manager->OnLoaded([&loaded] { loaded = true; });
    for (int frame = 0; frame < 600 && !loaded; ++frame) Platform::PlayerLoop::RunFrame(kFrame);
    if (!loaded) {
        aState.SkipWithError("the largest level did not load");
        Platform::Context::Current().Reset();
        return false;
    }
    Platform::PlayerLoop::RunFrames(180, kFrame);
    return true;
}

void BM_GameFrameOnLargestLevel(benchmark::State& aState) {
    std::string level;
    if (!PlayLargestLevel(aState, level)) return;
    for (auto _ : aState) Platform::PlayerLoop::RunFrame(kFrame);
    aState.SetLabel(level);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_GameFrameOnLargestLevel)->Unit(benchmark::kMicrosecond);

// The Gameplay scenario's own frame step on that level (in the lobby, as after the load): the
// gameplay systems over the level's props, without physics and the rest of the frame.
void BM_GameplayStepOnLargestLevel(benchmark::State& aState) {
    std::string level;
    if (!PlayLargestLevel(aState, level)) return;
    const auto gameplay = Hivekit::Core::KivEngine::Get<Zumbrat::Gameplay>();
    if (!gameplay) {
        aState.SkipWithError("no Gameplay scenario");
        Platform::Context::Current().Reset();
        return;
    }
    for (auto _ : aState) gameplay->Execute();
    aState.SetLabel(level);
    Platform::Context::Current().Reset();
}
BENCHMARK(BM_GameplayStepOnLargestLevel)->Unit(benchmark::kMicrosecond);

} // namespace
