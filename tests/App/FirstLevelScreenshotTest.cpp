// The first shipped level as the player sees it: the real start scene on an SDL window with the
// GLES renderer, a tap to play, then the touch stick dragging the creature forward, then one frame read back and checked
// by colour where the ground, the creature's body and its legs must be, in a way that holds for
// every random sequence (the test command fixes one with STUBWERK_SEED). Needs a display (the
// test command runs it under Xvfb); skipped without one. Set STUBWERK_SCREENSHOT_DIR to keep the
// frame as first_level.ppm (and the same frame without the legs as first_level_legless.ppm).
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/Foot.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/Player.h"

#include "Support/WindowScreenshotFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Platform;

namespace {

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

using FirstLevelScreenshotTest = TestSupport::WindowScreenshotFixture;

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
    Step(WindowEvent::Pointer(WindowEventType::PointerDown, 0, press));
    Step(WindowEvent::Pointer(WindowEventType::PointerUp, 0, press));
    ASSERT_EQ(State(), StateEnum::PlayState);
    Step(WindowEvent::Pointer(WindowEventType::PointerDown, 0, press));
    Step(WindowEvent::Pointer(WindowEventType::PointerMove, 0, press + glm::vec2(0.0f, 200.0f)));
    for (int i = 0; i < 64; ++i) Step();

    const glm::vec3 end = player->transform().position();
    EXPECT_GT(end.z - start.z, 0.5f) << "the creature did not walk forward";
    EXPECT_NEAR(end.x, start.x, 0.25f);
    int stepped = 0;
    for (std::size_t i = 0; i < footStarts.size(); ++i)
        if (glm::distance(feet->Foots[i]->Curve->EndPoint->position(), footStarts[i]) > 0.3f) ++stepped;
    EXPECT_GT(stepped, 0) << "no foot was re-planted during the walk";

    // Draw the next frame (still walking) through the real renderer and read it back.
    StartDrawing();
    Step();
    PixelBuffer image;
    ReadFrame(image, "first_level");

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
    ReadFrame(legless, "first_level_legless");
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
