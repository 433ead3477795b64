// The first shipped level drawn through the real GLES backend at 1280x720: one whole frame of
// the scene renderer (every camera and renderer submitted, drawn, and waited for), beside a frame
// that only clears. The level is started from the start scene as the program does, in the
// lobby, with the camera on the creature. Skipped without a display.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Window/SdlWindow.h"

#include <benchmark/benchmark.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Display drivers keep allocations they never free; what they allocate while a real window is
// open is not leak-checked (everything else still is).
struct DriverLeakPause {
#if defined(__SANITIZE_ADDRESS__)
    DriverLeakPause() { __lsan_disable(); }
    ~DriverLeakPause() { __lsan_enable(); }
#endif
};

struct RealBackend {
    DriverLeakPause leakPause; // first: outlives the window and renderer
    Platform::SdlWindow window;
    std::unique_ptr<Platform::GlesRenderer> renderer;
    std::string error;

    RealBackend() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            error = "no display for the GLES backend";
            return;
        }
        Platform::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.resizable = false;
        if (const Platform::Result<void> opened = window.Open(settings); !opened) {
            error = opened.error();
            return;
        }
        if (auto created = Platform::GlesRenderer::Create()) renderer = std::move(created).value();
        else error = created.error();
    }
    ~RealBackend() {
        Platform::Context::Current().Reset(); // the scenes go before the renderer and its context
        renderer.reset();
    }
    RealBackend(const RealBackend&) = delete;
    RealBackend& operator=(const RealBackend&) = delete;
};

StateEnum State() {
    const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    return manager ? manager->CurrentStateName() : StateEnum::Empty;
}

// The start scene with the shipped levels, run to the lobby of the first one.
bool StartFirstLevel(std::string& aError) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    Zumbrat::RegisterGameTypes();
    const auto startScene = Platform::SceneLoader::LoadStartScene("Main");
    for (int i = 0; i < 8 && !Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>(); ++i)
        Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>();
    if (!manager) {
        aError = "the start scene has no level manager";
        return false;
    }
    manager->levelsPreset = Platform::Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset");
    for (int i = 0; i < 600 && State() != StateEnum::LobbyState; ++i) Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    if (State() != StateEnum::LobbyState) {
        aError = "the start-up never reached the lobby";
        return false;
    }
    return true;
}

void BM_FirstLevelFrame_1280x720(benchmark::State& aState) {
    RealBackend gl;
    if (!gl.renderer) {
        aState.SkipWithError(gl.error.c_str());
        return;
    }
    std::string error;
    if (!StartFirstLevel(error)) {
        aState.SkipWithError(error.c_str());
        return;
    }
    Platform::SceneRenderer::Install(*gl.renderer, [] { return glm::ivec2(kWidth, kHeight); });
    Platform::PixelBuffer sync;
    Platform::SceneRenderer::RenderFrame(); // warm: every buffer at its working size
    for (auto _ : aState) {
        Platform::SceneRenderer::RenderFrame();
        gl.renderer->ReadPixels(sync); // waits for the GPU, so the time is the whole frame
        gl.window.SwapBuffers();
    }
    aState.counters["meshes"] = static_cast<double>(gl.renderer->LastFrameStats().meshes);
    Platform::SceneRenderer::Uninstall();
}
BENCHMARK(BM_FirstLevelFrame_1280x720)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame_1280x720(benchmark::State& aState) {
    RealBackend gl;
    if (!gl.renderer) {
        aState.SkipWithError(gl.error.c_str());
        return;
    }
    Platform::PixelBuffer sync;
    const Platform::CameraView camera;
    for (auto _ : aState) {
        gl.renderer->BeginFrame(kWidth, kHeight);
        gl.renderer->SubmitCamera(camera);
        gl.renderer->EndFrame();
        gl.renderer->ReadPixels(sync);
        gl.window.SwapBuffers();
    }
}
BENCHMARK(BM_EmptyFrame_1280x720)->Unit(benchmark::kMillisecond);

} // namespace
