// The gameplay camera as the player sees it: the real start scene on an SDL window with the GLES
// renderer, the creature walked in a widening spiral over the first level so it eats and grows.
// On every frame the creature must project into the centre region of the view, and at the start,
// after its first growth and at the end of the walk one frame is drawn, read back and checked for
// the creature's body there. Needs a display (the test command runs it under Xvfb); skipped
// without one. Set STUBWERK_SCREENSHOT_DIR to keep the frames as camera_size_<size>.ppm.
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include "Support/ScriptedJoystick.h"
#include "Support/WindowScreenshotFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Platform;

namespace {

// The centre region the creature must stay in: the middle half across, and from a quarter down
// to a fifth above the bottom (the camera sits behind and above, so the creature rides low).
constexpr int kLeft = 1280 / 4, kRight = 1280 * 3 / 4;
constexpr int kTop = 720 / 4, kBottom = 720 * 4 / 5;

using Pixel = glm::u8vec4;

// The lit body: blue strongest, green weakest, whatever the light does to its brightness.
bool IsPurpleBody(Pixel p) { return p.z > 60 && p.z > p.x + 10 && p.x > p.y + 10; }

class CameraFramingScreenshotTest : public TestSupport::WindowScreenshotFixture {
protected:
    static bool InCentre(glm::ivec2 aAt) { return aAt.x >= kLeft && aAt.x < kRight && aAt.y >= kTop && aAt.y < kBottom; }

    // Draws the current frame and checks the body where the camera projects it.
    void Shoot(const Zumbrat::Player& aPlayer, int aSize) {
        SCOPED_TRACE("size " + std::to_string(aSize));
        StartDrawing();
        Step();
        PixelBuffer image;
        ReadFrame(image, "camera_size_" + std::to_string(aSize));
        StopDrawing();
        const auto body = Project(aPlayer.ModelHolder->position());
        ASSERT_TRUE(body);
        EXPECT_TRUE(InCentre(*body)) << "body at pixel " << body->x << ", " << body->y;
        EXPECT_GT(Fraction(image, body->x - 6, body->y - 6, body->x + 7, body->y + 7, IsPurpleBody), 0.5f)
            << "no body at pixel " << body->x << ", " << body->y;
    }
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
