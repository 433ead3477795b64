// The first shipped level as the player sees it: the real start scene on an SDL window with the
// GLES renderer, a tap to play, then the touch stick dragging the creature forward, then one frame read back and checked
// by colour where the ground, the creature's body and its legs must be, in a way that holds for
// every random sequence (the test command fixes one with STUBWERK_SEED). Needs a display (the
// test command runs it under Xvfb); skipped without one. Set STUBWERK_SCREENSHOT_DIR to keep the
// frame as first_level.ppm.
#include "Platform/Core/Context.h"
#include "Platform/Input/InputState.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/Window/SdlWindow.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/Foot.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"

#include "Platform/Window/DriverLeakGuard.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 64.0;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The creature's colours as the level generator writes them (tools/levelgen/levels.json).
constexpr glm::vec3 kLegColour{0.36f, 0.16f, 0.55f};

using Pixel = glm::u8vec4;

bool IsGreenGround(Pixel p) { return p.y > p.x + 20 && p.y > p.z + 20; }
// The lit body: blue strongest, green weakest, whatever the light does to its brightness.
bool IsPurpleBody(Pixel p) { return p.z > 60 && p.z > p.x + 10 && p.x > p.y + 10; }
// Lines are unlit, so the legs keep their colour exactly (give or take rounding and blending
// at their edges).
bool IsLeg(Pixel p) {
    const glm::ivec3 want = glm::ivec3(glm::round(kLegColour * 255.0f));
    return std::abs(p.x - want.x) <= 24 && std::abs(p.y - want.y) <= 24 && std::abs(p.z - want.z) <= 24;
}

template <class Predicate>
float Fraction(const PixelBuffer& aImage, int aX0, int aY0, int aX1, int aY1, Predicate aTest) {
    int hits = 0, total = 0;
    for (int y = std::max(aY0, 0); y < std::min(aY1, aImage.height); ++y)
        for (int x = std::max(aX0, 0); x < std::min(aX1, aImage.width); ++x) {
            ++total;
            if (aTest(aImage.At(x, y))) ++hits;
        }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

class FirstLevelScreenshotTest : public TestSupport::StaticsFixture {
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
        // The first shipped level, whatever the start scene's own preset lists.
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
        Platform::Context::Current().Reset(); // the scene goes before the renderer and its context
        renderer.reset();
        window.Close();
        StaticsFixture::TearDown();
    }

    void Step(std::vector<WindowEvent> aEvents = {}) {
        input.Update(aEvents);
        UI::EventSystem::Feed(aEvents);
        PlayerLoop::RunFrame(kFrame);
    }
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

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window and renderer
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
    std::shared_ptr<AsyncOperation> startScene;
    InputState input;
};

TEST_F(FirstLevelScreenshotTest, ShowsTheGroundTheCreatureAndItsLegsAfterADrag) {
    const Ref<Zumbrat::Player> player = SceneManager::FindObjectOfType<Zumbrat::Player>();
    ASSERT_TRUE(player);
    const Ref<Zumbrat::FootsController> feet = player->FootsController;
    ASSERT_TRUE(feet);
    ASSERT_FALSE(feet->Foots.empty());
    const glm::vec3 start = player->transform().position();
    std::vector<glm::vec3> footStarts;
    for (const auto& foot : feet->Foots) footStarts.push_back(foot->Curve->EndPoint->position());

    // A tap in the middle starts play; then press on the stick, drag up to full tilt and hold:
    // forward.
    const glm::vec2 press{kWidth / 2.0f, kHeight / 2.0f};
    Step({WindowEvent::Pointer(WindowEventType::PointerDown, 0, press)});
    Step({WindowEvent::Pointer(WindowEventType::PointerUp, 0, press)});
    ASSERT_EQ(State(), StateEnum::PlayState);
    Step({WindowEvent::Pointer(WindowEventType::PointerDown, 0, press)});
    Step({WindowEvent::Pointer(WindowEventType::PointerMove, 0, press + glm::vec2(0.0f, 200.0f))});
    for (int i = 0; i < 64; ++i) Step();

    const glm::vec3 end = player->transform().position();
    EXPECT_GT(end.z - start.z, 0.5f) << "the creature did not walk forward";
    EXPECT_NEAR(end.x, start.x, 0.25f);
    int stepped = 0;
    for (std::size_t i = 0; i < footStarts.size(); ++i)
        if (glm::distance(feet->Foots[i]->Curve->EndPoint->position(), footStarts[i]) > 0.3f) ++stepped;
    EXPECT_GT(stepped, 0) << "no foot was re-planted during the walk";

    // Draw the next frame (still walking) through the real renderer and read it back.
    SceneRenderer::Install(*renderer, [this] { return window.DrawableSize(); });
    Step();
    PixelBuffer image;
    ASSERT_TRUE(renderer->ReadPixels(image));
    window.SwapBuffers();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR"); dir && *dir) {
        EXPECT_TRUE(image.WritePpm(std::string(dir) + "/first_level.ppm"));
    }

    // The ground fills most of the lower part of the view around the creature.
    EXPECT_GT(Fraction(image, 0, kHeight * 3 / 4, kWidth, kHeight, IsGreenGround), 0.3f);

    // The body sits where the camera projects the creature's model.
    const auto body = Project(player->ModelHolder->position());
    ASSERT_TRUE(body);
    EXPECT_GT(Fraction(image, body->x - 6, body->y - 6, body->x + 7, body->y + 7, IsPurpleBody), 0.5f)
        << "no body at pixel " << body->x << ", " << body->y;

    // The same frame once more without the legs: wherever the two differ, a leg is in view.
    std::vector<Ref<LineRenderer>> legs;
    for (const auto& foot : feet->Foots) {
        legs.push_back(foot->Curve->GetComponent<LineRenderer>());
        ASSERT_TRUE(legs.back());
        legs.back()->setEnabled(false);
    }
    SceneRenderer::RenderFrame();
    PixelBuffer legless;
    ASSERT_TRUE(renderer->ReadPixels(legless));
    window.SwapBuffers();
    for (const auto& leg : legs) leg->setEnabled(true);
    auto inView = [&](int aX, int aY) {
        for (int y = std::max(aY - 3, 0); y < std::min(aY + 4, kHeight); ++y)
            for (int x = std::max(aX - 3, 0); x < std::min(aX + 4, kWidth); ++x)
                if (glm::any(glm::greaterThan(glm::abs(glm::ivec4(image.At(x, y)) - glm::ivec4(legless.At(x, y))), glm::ivec4(8))))
                    return true;
        return false;
    };

    // Each leg's line runs from a hip to its foot. Where a point of its middle half is in view,
    // it is drawn in the leg's colour; where it is not, something stands in front of it (the
    // body or a prop), never bare ground: a leg is neither missing nor sunk into the ground.
    // Where the feet land depends on the random sequence (some plant them under and behind
    // the body, out of view), so this holds for every seed.
    int legsSeen = 0;
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
        const auto points = legs[leg]->positions();
        ASSERT_GE(points.size(), 3u) << "leg " << leg << " has no curve";
        bool seen = false;
        for (std::size_t i = points.size() / 4; i <= 3 * points.size() / 4; ++i) {
            const auto at = Project(points[i]);
            ASSERT_TRUE(at) << "leg " << leg << " runs behind the camera";
            const bool visible = inView(at->x, at->y);
            if (visible)
                EXPECT_GT(Fraction(image, at->x - 3, at->y - 3, at->x + 4, at->y + 4, IsLeg), 0.0f)
                    << "leg " << leg << ", point " << i << " of " << points.size() << ": in view at pixel " << at->x
                    << ", " << at->y << " but not in the leg's colour";
            else
                EXPECT_FALSE(Fraction(legless, at->x, at->y, at->x + 1, at->y + 1, IsGreenGround) > 0.0f)
                    << "leg " << leg << ", point " << i << " of " << points.size() << ": bare ground at pixel " << at->x
                    << ", " << at->y;
            seen = seen || visible;
        }
        legsSeen += seen ? 1 : 0;
    }
    RecordProperty("legsSeen", legsSeen);
}

} // namespace
