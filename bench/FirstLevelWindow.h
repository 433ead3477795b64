#pragma once
// For benchmarks of the first shipped level in a real window: a 1280 x 720 SDL window with the
// GLES scene and UI renderers (an error text instead when there is no display or context), and
// the start scene run with the shipped levels to the lobby of the first one.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/GlesUiRenderer.h"
#include "Platform/Window/SdlWindow.h"

#include "BenchWindow.h"
#include "DriverLeakPause.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <memory>
#include <string>

namespace Bench {

struct RealBackend {
    DriverLeakPause leakPause; // first: outlives the window and renderers
    Platform::SdlWindow window;
    std::unique_ptr<Platform::GlesRenderer> renderer;
    std::unique_ptr<Platform::UI::GlesUiRenderer> uiRenderer;
    std::string error; // empty when the window and both renderers are up

    RealBackend() {
        const std::optional<Platform::WindowSettings> settings = BenchWindowSettings(error);
        if (!settings) return;
        if (const Platform::Result<void> opened = window.Open(*settings); !opened) {
            error = opened.error();
            return;
        }
        if (auto created = Platform::GlesRenderer::Create()) renderer = std::move(created).value();
        else error = created.error();
        if (auto ui = Platform::UI::GlesUiRenderer::Create()) uiRenderer = std::move(ui).value();
        else if (error.empty()) error = ui.error();
    }
    ~RealBackend() {
        Platform::Context::Current().Reset(); // the scenes go before the renderers and their context
        uiRenderer.reset();
        renderer.reset();
    }
    RealBackend(const RealBackend&) = delete;
    RealBackend& operator=(const RealBackend&) = delete;
};

inline StateEnum CurrentState() {
    const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    return manager ? manager->CurrentStateName() : StateEnum::Empty;
}

// The start scene with the shipped levels, run to the lobby of the first one.
inline bool StartFirstLevel(std::string& aError) {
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
    for (int i = 0; i < 600 && CurrentState() != StateEnum::LobbyState; ++i) Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    if (CurrentState() != StateEnum::LobbyState) {
        aError = "the start-up never reached the lobby";
        return false;
    }
    return true;
}

// The window's backends up and the first level in its lobby; otherwise the benchmark is skipped
// with the reason and false returned.
inline bool StartFirstLevelInWindow(const RealBackend& aBackend, benchmark::State& aState) {
    std::string error = aBackend.error;
    if (error.empty() && StartFirstLevel(error)) return true;
    aState.SkipWithError(error.c_str());
    return false;
}

} // namespace Bench
