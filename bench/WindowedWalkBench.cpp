// Every shipped level played in a real 1280x720 window as the program plays it: the same
// backends (GLES scene and UI renderers; on a software rasteriser without multisampling), the
// scene renderer and the UI pass installed as main installs them, the sun's shadows as shipped,
// and the scripted player walking the creature towards the props it can eat. One iteration is
// one whole frame: the player's input, the player loop (logic, physics, the scene with its props,
// legs and tentacles, the HUD) and the swap, which waits for the picture. Reported per frame:
// the mean (the benchmark's time), the median and the 90th percentile, in ms, the median time of
// the swap alone (on a software rasteriser it waits for the rasteriser's threads to finish the
// picture, then copies it out), and the processor time of the whole process, its rasteriser
// threads included (on a busy machine the wall time waits for those threads to get a core; the
// work they do stays the same). The benchmark's processor time is the main thread's.
// Argument: the level's index in the preset. Skipped without a display. With
// STUBWERK_SCREENSHOT_DIR set, the last timed frame is kept there as walk_<level>.ppm, so the
// looks of two builds can be compared frame for frame (the walk is on a fixed step).
#include "ScriptedPlayer.h"

#include "Scripts/Core/GameTypes.h"
#include "Scripts/Data/DataJson.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/SaveLoadService.h"

#include "Platform/Backends/Backends.h"
#include "Platform/Core/Context.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Render/PixelBuffer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/UiPass.h"
#include "Platform/Window/IWindow.h"

#include "BenchWindow.h"
#include "DriverLeakPause.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

// Processor time of every thread of the process so far, ms.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& aTime) { return static_cast<double>(aTime.tv_sec) * 1e3 + static_cast<double>(aTime.tv_usec) * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

constexpr int kWidth = Bench::kWindowWidth;
constexpr int kHeight = Bench::kWindowHeight;
constexpr double kFrame = 1.0 / 60.0;
// Frames walked before timing: the walk is under way and every buffer at its working size.
constexpr int kWarmFrames = 60;
// Frames timed: five seconds of play.
constexpr int kWalkFrames = 300;

// The program's window backends; the scenes go before them.
struct Window {
    Bench::DriverLeakPause leakPause; // first: outlives the window and renderers
    std::optional<Platform::Backends> backends;
    std::string error;

    Window() {
        const std::optional<Platform::WindowSettings> settings = Bench::BenchWindowSettings(error);
        if (!settings) return;
        Platform::Result<Platform::Backends> created = Platform::CreateBackends(false, *settings);
        if (created) backends.emplace(std::move(created).value());
        else error = created.error();
    }
    ~Window() {
        Platform::UI::UiPass::Uninstall();
        Platform::SceneRenderer::Uninstall();
        Platform::Context::Current().Reset(); // the scenes go before the renderers and their context
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

StateEnum State(const Platform::Ref<Zumbrat::StateManager>& aStates) {
    return aStates ? aStates->CurrentStateName() : StateEnum::Empty;
}

void BM_WindowedWalk_1280x720(benchmark::State& aState) {
    Window window;
    if (!window.backends) {
        aState.SkipWithError(window.error.c_str());
        return;
    }
    Platform::Backends& backends = *window.backends;
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Platform::SceneRenderer::Install(*backends.renderer, [&backends] { return backends.window->DrawableSize(); });
    Platform::UI::UiPass::Install(*backends.uiRenderer, [&backends] { return backends.window->DrawableSize(); });
    Zumbrat::SaveData record;
    record.CurrentLevelIndex = static_cast<int>(aState.range(0));
    Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, nlohmann::ordered_json(record).dump());
    Zumbrat::RegisterGameTypes();
    const auto startScene = Platform::SceneLoader::LoadStartScene("Main");
    Platform::Ref<Zumbrat::StateManager> states;
    const char* screenshotDir = std::getenv("STUBWERK_SCREENSHOT_DIR");
    bool keepFrame = false; // the next frame is read back before its swap
    std::chrono::steady_clock::time_point swapStart;
    const auto frame = [&] {
        backends.PollInput();
        Platform::PlayerLoop::RunFrame(kFrame);
        if (keepFrame) {
            Platform::PixelBuffer image;
            if (backends.renderer->ReadPixels(image))
                image.WritePpm(std::string(screenshotDir) + "/walk_" + std::to_string(aState.range(0)) + ".ppm");
        }
        swapStart = std::chrono::steady_clock::now();
        backends.window->SwapBuffers();
        if (!states) states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    };
    for (int i = 0; i < 600 && State(states) != StateEnum::LobbyState; ++i) frame();
    if (State(states) != StateEnum::LobbyState) {
        aState.SkipWithError("the start-up never reached the lobby");
        return;
    }
    Playthrough::ScriptedPlayer player(states);
    for (int i = 0; i < kWarmFrames; ++i) {
        player.Act();
        frame();
    }
    if (State(states) != StateEnum::PlayState) {
        aState.SkipWithError("the scripted player is not walking the level");
        return;
    }

    std::vector<double> milliseconds, swapMilliseconds;
    milliseconds.reserve(kWalkFrames);
    swapMilliseconds.reserve(kWalkFrames);
    const double cpuStart = ProcessCpuMs();
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        player.Act();
        keepFrame = screenshotDir && *screenshotDir && milliseconds.size() + 1 == kWalkFrames;
        frame();
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        swapMilliseconds.push_back(std::chrono::duration<double, std::milli>(end - swapStart).count());
    }
    const double cpu = ProcessCpuMs() - cpuStart;
    std::sort(milliseconds.begin(), milliseconds.end());
    aState.counters["process_cpu_ms"] = cpu / static_cast<double>(milliseconds.size());
    aState.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    aState.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
    std::sort(swapMilliseconds.begin(), swapMilliseconds.end());
    aState.counters["swap_median_ms"] = swapMilliseconds[swapMilliseconds.size() / 2];
    const Platform::RenderStats& stats = backends.renderer->LastFrameStats();
    aState.counters["meshes"] = static_cast<double>(stats.meshes);
    aState.counters["casters"] = static_cast<double>(stats.shadowCasters);
    aState.counters["draws"] = static_cast<double>(stats.drawCalls);
    aState.counters["triangles"] = static_cast<double>(stats.triangles);
    aState.counters["low_detail"] = static_cast<double>(stats.lowDetail);
    aState.counters["playing"] = State(states) == StateEnum::PlayState ? 1.0 : 0.0;
}
BENCHMARK(BM_WindowedWalk_1280x720)->DenseRange(0, 5)->Iterations(kWalkFrames)->Unit(benchmark::kMillisecond);

} // namespace
