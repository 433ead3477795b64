// The developer overlay in the game's window: the first shipped level's lobby on an SDL window
// with the GLES renderer, a visual box placed in front of the camera, and F2 through the
// developer keys, as the program passes them on. The box's edges are drawn as lines over the
// scene only while the overlay is on. Needs a display (the test command runs it under Xvfb);
// skipped without one. Set STUBWERK_SCREENSHOT_DIR to keep the frame as guide_overlay.ppm.
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/GuideOverlay.h"
#include "Platform/Render/Guides.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Tools/DeveloperCommands.h"
#include "Scripts/Tools/DeveloperKeys.h"
#include "Scripts/Tools/VisualBox.h"

#include "Support/WindowScreenshotFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

// The box's own colour: nothing in the shipped levels is this magenta.
bool IsMagenta(glm::u8vec4 aPixel) { return aPixel.x > 200 && aPixel.z > 200 && aPixel.y < 80; }

using GuideOverlayScreenshotTest = TestSupport::WindowScreenshotFixture;

TEST_F(GuideOverlayScreenshotTest, F2ShowsAVisualBoxAsLinesOverTheLevel) {
    Zumbrat::DeveloperBuild::Set(true);
    const auto overlay = std::make_shared<GuideOverlay>();
    Guides::Install(overlay);
    const Ref<Camera> camera = Camera::main();
    ASSERT_TRUE(camera);
    const glm::vec3 centre = camera->transform().position() + camera->transform().forward() * 12.0f;
    auto crate = GameObject::Create("Guide Crate");
    crate->transform().setPosition(centre);
    crate->transform().setLocalScale(glm::vec3(2.0f));
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Zumbrat::VisualBox>()->color = Color(1.0f, 0.0f, 1.0f, 1.0f);
    const std::optional<glm::ivec2> at = Project(centre);
    ASSERT_TRUE(at);

    StartDrawing();
    const auto magentaAround = [&](const PixelBuffer& aImage) {
        return Fraction(aImage, at->x - 150, at->y - 150, at->x + 150, at->y + 150, IsMagenta) * 300.0f * 300.0f;
    };
    PixelBuffer off, on;
    Step();
    ReadFrame(off, "guide_overlay_off");
    const WindowEvent f2 = WindowEvent::Key(WindowEventType::KeyDown, KeyCode::F2);
    EXPECT_TRUE(Zumbrat::DeveloperKeys::Handle(f2, overlay.get()));
    Step();
    ReadFrame(on, "guide_overlay");
    EXPECT_LT(magentaAround(off), 10.0f);
    // Twelve edges of a box about a hundred pixels across, a couple of pixels wide.
    EXPECT_GT(magentaAround(on), 400.0f);
    EXPECT_GT(overlay->Segments().size(), 12u); // the level's own guides (its paths) beside the box
}

} // namespace
