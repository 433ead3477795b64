// Every shipped level drawn through the real GLES backend at 1280x720, with its sun's shadows
// as shipped and with them switched off, multisampled and not: one whole frame of the scene renderer (every camera and
// renderer submitted, drawn, and waited for), in the lobby with the camera on the creature.
// Arguments: the level's index in the preset; 1 for shadows on, 0 for off; the samples per pixel
// asked of the window (4: multisampled where offered, 0: not). Skipped without a display.
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Data/DataJson.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/SaveLoadService.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Window/SdlWindow.h"

#include "BenchWindow.h"
#include "DriverLeakPause.h"

#include <benchmark/benchmark.h>


#include <optional>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = Bench::kWindowWidth;
constexpr int kHeight = Bench::kWindowHeight;

struct Backend {
    Bench::DriverLeakPause leakPause; // first: outlives the window and renderers
    Platform::SdlWindow window;
    std::unique_ptr<Platform::GlesRenderer> renderer;
    std::string error;

    explicit Backend(int aSamples) {
        std::optional<Platform::WindowSettings> settings = Bench::BenchWindowSettings(error);
        if (!settings) return;
        settings->samples = aSamples;
        if (const Platform::Result<void> opened = window.Open(*settings); !opened) {
            error = opened.error();
            return;
        }
        if (auto created = Platform::GlesRenderer::Create()) renderer = std::move(created).value();
        else error = created.error();
    }
    ~Backend() {
        Platform::Context::Current().Reset(); // the scenes go before the renderer and its context
        renderer.reset();
    }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
};

// The start scene run to the lobby of the level the saved record names.
bool StartLevel(int aIndex, std::string& aError) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Zumbrat::SaveData record;
    record.CurrentLevelIndex = aIndex;
    Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, nlohmann::ordered_json(record).dump());
    Zumbrat::RegisterGameTypes();
    const auto startScene = Platform::SceneLoader::LoadStartScene("Main");
    for (int i = 0; i < 600; ++i) {
        Platform::PlayerLoop::RunFrame(1.0 / 60.0);
        const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        if (manager && manager->CurrentStateName() == StateEnum::LobbyState) return true;
    }
    aError = "the start-up never reached the lobby";
    return false;
}

void BM_LevelFrame_1280x720(benchmark::State& aState) {
    Backend gl(static_cast<int>(aState.range(2)));
    if (!gl.renderer) {
        aState.SkipWithError(gl.error.c_str());
        return;
    }
    std::string error;
    if (!StartLevel(static_cast<int>(aState.range(0)), error)) {
        aState.SkipWithError(error.c_str());
        return;
    }
    if (aState.range(1) == 0)
        if (const auto sun = Platform::Light::sun()) sun->shadows = Platform::LightShadows::None;
    Platform::SceneRenderer::Install(*gl.renderer, [] { return glm::ivec2(kWidth, kHeight); });
    Platform::PixelBuffer sync;
    Platform::SceneRenderer::RenderFrame(); // warm: every buffer at its working size
    for (auto _ : aState) {
        Platform::SceneRenderer::RenderFrame();
        gl.renderer->ReadPixels(sync); // waits for the GPU, so the time is the whole frame
        gl.window.SwapBuffers();
    }
    aState.counters["meshes"] = static_cast<double>(gl.renderer->LastFrameStats().meshes);
    aState.counters["samples"] = gl.window.Samples();
    aState.counters["casters"] = static_cast<double>(gl.renderer->LastFrameStats().shadowCasters);
    Platform::SceneRenderer::Uninstall();
}
BENCHMARK(BM_LevelFrame_1280x720)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}, {4, 0}})->Unit(benchmark::kMillisecond);

} // namespace
