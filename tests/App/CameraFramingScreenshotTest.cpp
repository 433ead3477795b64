// The gameplay camera as the player sees it: the real start scene on an SDL window with the GLES
// renderer, the creature walked in a widening spiral over the first level so it eats and grows.
// On every frame the creature must project into the centre region of the view, and at the start,
// after its first growth and at the end of the walk one frame is drawn, read back and checked for
// the creature's body there. Needs a display (the test command runs it under Xvfb); skipped
// without one. Set STUBWERK_SCREENSHOT_DIR to keep the frames as camera_size_<size>.ppm.
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Context.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Window/SdlWindow.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include "Platform/Window/DriverLeakGuard.h"
#include "Support/MachineSkip.h"
#include "Support/ScriptedJoystick.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 64.0;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The centre region the creature must stay in: the middle half across, and from a quarter down
// to a fifth above the bottom (the camera sits behind and above, so the creature rides low).
constexpr int kLeft = kWidth / 4, kRight = kWidth * 3 / 4;
constexpr int kTop = kHeight / 4, kBottom = kHeight * 4 / 5;

using Pixel = glm::u8vec4;

// The lit body: blue strongest, green weakest, whatever the light does to its brightness.
bool IsPurpleBody(Pixel p) { return p.z > 60 && p.z > p.x + 10 && p.x > p.y + 10; }

float BodyFraction(const PixelBuffer& aImage, glm::ivec2 aAt, int aRadius) {
    int hits = 0, total = 0;
    for (int y = std::max(aAt.y - aRadius, 0); y <= std::min(aAt.y + aRadius, aImage.height - 1); ++y)
        for (int x = std::max(aAt.x - aRadius, 0); x <= std::min(aAt.x + aRadius, aImage.width - 1); ++x) {
            ++total;
            if (IsPurpleBody(aImage.At(x, y))) ++hits;
        }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

class CameraFramingScreenshotTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the screenshot test needs an X server (e.g. Xvfb)";
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.resizable = false;
        settings.vsync = false;
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        Result<std::unique_ptr<GlesRenderer>> created = GlesRenderer::Create();
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(created).value();

        Zumbrat::RegisterGameTypes();
        startScene = SceneLoader::LoadStartScene("Main");
        for (int i = 0; i < 8 && !SceneManager::FindObjectOfType<Zumbrat::LevelManager>(); ++i) Step();
        const auto manager = SceneManager::FindObjectOfType<Zumbrat::LevelManager>();
        ASSERT_TRUE(manager) << "the start scene has no level manager";
        manager->levelsPreset = Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset");
        ASSERT_TRUE(manager->levelsPreset);
        for (int i = 0; i < 600 && State() != StateEnum::LobbyState; ++i) Step();
        ASSERT_EQ(State(), StateEnum::LobbyState) << "the start-up never reached the lobby";
        ASSERT_EQ(manager->LastScene(), "Level_01");
    }
    void TearDown() override {
        SceneRenderer::Uninstall();
        Platform::Context::Current().Reset();
        renderer.reset();
        window.Close();
        StaticsFixture::TearDown();
    }

    static void Step() { PlayerLoop::RunFrame(kFrame); }
    static StateEnum State() {
        const auto manager = SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        return manager ? manager->CurrentStateName() : StateEnum::Empty;
    }

    // Window pixel (top-left origin) of a world point as the main camera sees it; none behind it.
    static std::optional<glm::ivec2> Project(const glm::vec3& aWorld) {
        const Ref<Camera> camera = Camera::main();
        if (!camera) return std::nullopt;
        const CameraView view = camera->View();
        const glm::vec4 clip = RenderMath::ProjectionMatrix(view, static_cast<float>(kWidth) / kHeight) *
                               RenderMath::ViewMatrix(view) * glm::vec4(aWorld, 1.0f);
        if (clip.w <= 0.0f) return std::nullopt;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2(static_cast<int>((ndc.x + 1.0f) * 0.5f * kWidth), static_cast<int>((1.0f - ndc.y) * 0.5f * kHeight));
    }
    static bool InCentre(glm::ivec2 aAt) { return aAt.x >= kLeft && aAt.x < kRight && aAt.y >= kTop && aAt.y < kBottom; }

    // Draws the current frame and checks the body where the camera projects it.
    void Shoot(const Zumbrat::Player& aPlayer, int aSize) {
        SCOPED_TRACE("size " + std::to_string(aSize));
        SceneRenderer::Install(*renderer, [this] { return window.DrawableSize(); });
        Step();
        PixelBuffer image;
        ASSERT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        SceneRenderer::Uninstall();
        if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR"); dir && *dir) {
            EXPECT_TRUE(image.WritePpm(std::string(dir) + "/camera_size_" + std::to_string(aSize) + ".ppm"));
        }
        const auto body = Project(aPlayer.ModelHolder->position());
        ASSERT_TRUE(body);
        EXPECT_TRUE(InCentre(*body)) << "body at pixel " << body->x << ", " << body->y;
        EXPECT_GT(BodyFraction(image, *body, 6), 0.5f) << "no body at pixel " << body->x << ", " << body->y;
    }

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window and renderer
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
    std::shared_ptr<AsyncOperation> startScene;
};

TEST_F(CameraFramingScreenshotTest, TheCreatureStaysFramedInTheCentreWhileItWalksAndGrows) {
    const Ref<Zumbrat::Player> player = SceneManager::FindObjectOfType<Zumbrat::Player>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->PickItemCollector);
    const auto brain = SceneManager::FindObjectOfType<Essentials::VCam::VirtualCameraBrain>();
    ASSERT_TRUE(brain);
    ASSERT_EQ(brain->ActiveCamera()->ID(), "Main");
    // The start-up's blend from the start view ends while the lobby shows.
    for (int i = 0; i < 4 * 64; ++i) Step();

    const auto menu = Hivekit::Core::KivEngine::Get<Zumbrat::Menu>();
    menu->Get<Zumbrat::LobbyViewController>()->StartGame();
    ASSERT_EQ(State(), StateEnum::PlayState);
    // The stick is held at exact directions.
    const auto stickView = menu->Get<Zumbrat::TouchStickController>()->View();
    ASSERT_TRUE(stickView);
    const auto stick = stickView->gameObject().AddComponent<TestSupport::ScriptedJoystick>();
    stickView->Joystick = stick;
    Shoot(*player, player->PickItemCollector->LastSize);

    // 40 s of play: the stick turns slowly, so the walk loops outward over the small rings.
    const int frames = 40 * 64;
    const int startSize = player->PickItemCollector->LastSize;
    bool grownShot = false;
    int outside = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) / 64.0f;
        const float angle = 0.5f * t;
        const float push = std::min(1.0f, 0.35f + t / 40.0f);
        stick->Hold(Vector2(std::sin(angle) * push, std::cos(angle) * push));
        Step();
        const auto body = Project(player->ModelHolder->position());
        if (!body || !InCentre(*body)) ++outside;
        if (!grownShot && player->PickItemCollector->LastSize > startSize) {
            // The first growth: the world shrinks about the creature while the camera keeps it.
            grownShot = true;
            Shoot(*player, player->PickItemCollector->LastSize);
        }
    }
    EXPECT_EQ(outside, 0) << "frames with the creature outside the centre region";
    EXPECT_GE(player->PickItemCollector->LastSize, 2) << "the walk should have grown the creature";
    Shoot(*player, player->PickItemCollector->LastSize);
}

} // namespace
