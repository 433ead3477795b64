#pragma once
// Base fixture for screenshot tests of the game in a real window: an SDL window of 1280 x 720
// with the GLES scene and UI renderers, the real start scene run on a fixed 1/64 s step until the
// lobby of the first shipped level shows. A test steps frames (feeding window events to the
// input and to the UI's pointers, as the program does), draws one when it wants a picture and
// reads it back. Needs a display (the test command runs the tests under Xvfb); skipped without
// one. Set STUBWERK_SCREENSHOT_DIR to keep the frames read back as <name>.ppm there.
//
// Header-only: the support library links the platform alone, and this needs the game.
#include "Platform/Core/Context.h"
#include "Platform/Input/InputState.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/PixelBuffer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/GlesUiRenderer.h"
#include "Platform/UI/UiPass.h"
#include "Platform/Window/SdlWindow.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"

#include "Platform/Window/DriverLeakGuard.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace TestSupport {

class WindowScreenshotFixture : public StaticsFixture {
protected:
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        StaticsFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the screenshot test needs an X server (e.g. Xvfb)";
        Platform::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.resizable = false;
        settings.vsync = false;
        const Platform::Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        Platform::Result<std::unique_ptr<Platform::GlesRenderer>> created = Platform::GlesRenderer::Create();
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(created).value();
        Platform::Result<std::unique_ptr<Platform::UI::GlesUiRenderer>> ui = Platform::UI::GlesUiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error();
        uiRenderer = std::move(ui).value();

        Zumbrat::RegisterGameTypes();
        startScene = Platform::SceneLoader::LoadStartScene("Main");
        // The first shipped level, whatever the start scene's own preset lists.
        for (int i = 0; i < 8 && !Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>(); ++i) Step();
        const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>();
        ASSERT_TRUE(manager) << "the start scene has no level manager";
        manager->levelsPreset = Platform::Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset");
        ASSERT_TRUE(manager->levelsPreset);
        for (int i = 0; i < 600 && State() != StateEnum::LobbyState; ++i) Step();
        ASSERT_EQ(State(), StateEnum::LobbyState) << "the start-up never reached the lobby";
        ASSERT_EQ(manager->LastScene(), "Level_01");
    }
    void TearDown() override {
        StopDrawing();
        Platform::Context::Current().Reset(); // the scene goes before the renderers and their context
        uiRenderer.reset();
        renderer.reset();
        window.Close();
        StaticsFixture::TearDown();
    }

    // One frame step of the player loop; aEvents reach the input state and the UI's pointers.
    void Step(std::span<const Platform::WindowEvent> aEvents = {}) {
        input.Update(aEvents);
        Platform::UI::EventSystem::Feed(aEvents);
        Platform::PlayerLoop::RunFrame(kFrame);
    }
    void Step(const Platform::WindowEvent& aEvent) { Step(std::span(&aEvent, 1)); }

    // From now on each step draws the scene (and with aWithUi the canvases over it) into the
    // window; until then steps only simulate, which keeps long walks fast.
    void StartDrawing(bool aWithUi = false) {
        Platform::SceneRenderer::Install(*renderer, [this] { return window.DrawableSize(); });
        if (aWithUi) Platform::UI::UiPass::Install(*uiRenderer, [this] { return window.DrawableSize(); });
        else Platform::UI::UiPass::Uninstall();
    }
    static void StopDrawing() {
        Platform::UI::UiPass::Uninstall();
        Platform::SceneRenderer::Uninstall();
    }

    // Reads the frame drawn last back (top row first) and hands the window its next frame; with
    // STUBWERK_SCREENSHOT_DIR set the picture is kept as <aName>.ppm there.
    void ReadFrame(Platform::PixelBuffer& aImage, const std::string& aName) {
        ASSERT_TRUE(renderer->ReadPixels(aImage));
        window.SwapBuffers();
        ASSERT_EQ(aImage.width, kWidth);
        ASSERT_EQ(aImage.height, kHeight);
        if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR"); dir && *dir) {
            EXPECT_TRUE(aImage.WritePpm(std::string(dir) + "/" + aName + ".ppm"));
        }
    }

    static StateEnum State() {
        const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        return manager ? manager->CurrentStateName() : StateEnum::Empty;
    }

    // Window pixel (top-left origin) of a world point as the main camera sees it; none behind it.
    static std::optional<glm::ivec2> Project(const glm::vec3& aWorld) {
        const Platform::Ref<Platform::Camera> camera = Platform::Camera::main();
        if (!camera) return std::nullopt;
        const Platform::CameraView view = camera->View();
        const glm::vec4 clip = Platform::RenderMath::ProjectionMatrix(view, static_cast<float>(kWidth) / kHeight) *
                               Platform::RenderMath::ViewMatrix(view) * glm::vec4(aWorld, 1.0f);
        if (clip.w <= 0.0f) return std::nullopt;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2(static_cast<int>((ndc.x + 1.0f) * 0.5f * kWidth), static_cast<int>((1.0f - ndc.y) * 0.5f * kHeight));
    }

    // The share of the pixels in columns [aX0, aX1) and rows [aY0, aY1) (top-left origin, clipped
    // to the picture) that pass aTest.
    template <class Predicate>
    static float Fraction(const Platform::PixelBuffer& aImage, int aX0, int aY0, int aX1, int aY1, Predicate aTest) {
        int hits = 0, total = 0;
        for (int y = std::max(aY0, 0); y < std::min(aY1, aImage.height); ++y)
            for (int x = std::max(aX0, 0); x < std::min(aX1, aImage.width); ++x) {
                ++total;
                if (aTest(aImage.At(x, y))) ++hits;
            }
        return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }

    DriverLeakGuard leakGuard; // first: outlives the window and renderers
    Platform::SdlWindow window;
    std::unique_ptr<Platform::GlesRenderer> renderer;
    std::unique_ptr<Platform::UI::GlesUiRenderer> uiRenderer;
    std::shared_ptr<Platform::AsyncOperation> startScene;
    Platform::InputState input;
};

} // namespace TestSupport
