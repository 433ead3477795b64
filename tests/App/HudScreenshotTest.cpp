// The gameplay HUD as the player sees it over the first shipped level (a tutorial level): the
// real start scene in a window, a tap to play, a finger held on the touch stick, then frames
// drawn with the UI pass and read back. Each region is taken from the rect transforms of the
// shipped templates and checked by the colours of the UI art there: the stick's knob and its
// dark pad, the experience bar's green fill and dark back, and the timer, which a tutorial level
// keeps hidden (nothing of the HUD drawn where it stands) until the creature reaches size 10 and
// a four-second countdown shows on the orange plate. The same frame drawn without the UI pass
// is the reference for what the HUD changes. Fixed seed (the test command's), fixed frame steps.
// Set STUBWERK_SCREENSHOT_DIR to keep the frames as hud_*.ppm.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Views/GamePlayView.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include "Support/WindowScreenshotFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Platform;

namespace {

using Pixel = glm::u8vec4;

// The UI art's colours (tools/uitemplates tints, tools/uiatlas shapes), blended over the scene.
// The knob: white shading to a light blue-grey, at 0.9 alpha.
bool IsKnob(Pixel p) { return std::min({p.x, p.y, p.z}) > 160; }
// The bar's fill: light art tinted green.
bool IsBarFill(Pixel p) { return p.y > p.x + 60 && p.y > p.z + 60; }
// The bar's back: a dark navy capsule.
bool IsBarBack(Pixel p) { return std::max({p.x, p.y, p.z}) < 110 && p.z >= p.x; }
// The timer's plate: light art tinted orange.
bool IsTimerPlate(Pixel p) { return p.x > 180 && p.y > 100 && p.y < 190 && p.z < 90 && p.x > p.y + 50; }
// The timer's digits: dark ink.
bool IsInk(Pixel p) { return std::max({p.x, p.y, p.z}) < 90; }

int Brightness(Pixel p) { return p.x + p.y + p.z; }

// A screen rectangle in picture pixels: columns [x0, x1), rows [y0, y1) from the top.
struct Region {
    int x0, y0, x1, y1;
    Region Inset(int aX, int aY) const { return {x0 + aX, y0 + aY, x1 - aX, y1 - aY}; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// Where a rect of the overlay canvas lies in the picture (the canvas's world space is the
// screen's pixels with the origin at the bottom left; the picture's rows run from the top).
Region RegionOf(const UI::RectTransform& aRect, int aHeight) {
    std::array<Vector3, 4> corners{};
    aRect.GetWorldCorners(corners);
    return {static_cast<int>(std::lround(corners[0].x)), aHeight - static_cast<int>(std::lround(corners[2].y)),
            static_cast<int>(std::lround(corners[2].x)), aHeight - static_cast<int>(std::lround(corners[0].y))};
}

class HudScreenshotTest : public TestSupport::WindowScreenshotFixture {
protected:
    template <class Predicate>
    static float Share(const PixelBuffer& aImage, const Region& aRegion, Predicate aTest) {
        return Fraction(aImage, aRegion.x0, aRegion.y0, aRegion.x1, aRegion.y1, aTest);
    }
    // The share of a region's pixels where the two pictures differ by more than rounding.
    static float Changed(const PixelBuffer& aHud, const PixelBuffer& aScene, const Region& aRegion) {
        int changed = 0, total = 0;
        for (int y = aRegion.y0; y < aRegion.y1; ++y)
            for (int x = aRegion.x0; x < aRegion.x1; ++x) {
                ++total;
                const glm::ivec4 d = glm::abs(glm::ivec4(aHud.At(x, y)) - glm::ivec4(aScene.At(x, y)));
                if (std::max({d.x, d.y, d.z}) > 8) ++changed;
            }
        return total ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
    }
    // The share of a region's pixels that the HUD makes darker than the scene alone.
    static float Darkened(const PixelBuffer& aHud, const PixelBuffer& aScene, const Region& aRegion) {
        int darker = 0, total = 0;
        for (int y = aRegion.y0; y < aRegion.y1; ++y)
            for (int x = aRegion.x0; x < aRegion.x1; ++x) {
                ++total;
                if (Brightness(aHud.At(x, y)) + 12 < Brightness(aScene.At(x, y))) ++darker;
            }
        return total ? static_cast<float>(darker) / static_cast<float>(total) : 0.0f;
    }

    // Steps one frame drawn with the HUD, then draws the same state without the UI pass.
    void ShootWithAndWithoutHud(PixelBuffer& aHud, PixelBuffer& aScene, const std::string& aName) {
        StartDrawing(true);
        Step();
        ReadFrame(aHud, aName);
        UI::UiPass::Uninstall();
        SceneRenderer::RenderFrame();
        ReadFrame(aScene, aName + "_scene");
        StopDrawing();
    }
};

TEST_F(HudScreenshotTest, TheStickBarAndTimerAreDrawnOverTheFirstLevel) {
    const auto menu = Hivekit::Core::KivEngine::Get<Zumbrat::Menu>();
    ASSERT_TRUE(menu);
    const auto hud = menu->Get<Zumbrat::GamePlayViewController>();
    const auto stickController = menu->Get<Zumbrat::TouchStickController>();
    ASSERT_TRUE(hud && hud->View());
    ASSERT_TRUE(stickController && stickController->View() && stickController->View()->Joystick);
    const Zumbrat::GamePlayView& view = *hud->View();
    const FixedFloatingJoystick& stick = *stickController->View()->Joystick;
    ASSERT_TRUE(view.Slider && view.Slider->fillRect && view.TimerText && view.CurrenCount && view.TargetCount);
    ASSERT_TRUE(stick.background && stick.handle);

    // A tap starts play; a finger goes down low on the left and slides up, and stays.
    const glm::vec2 tap{kWidth / 2.0f, kHeight / 2.0f};
    Step(WindowEvent::Pointer(WindowEventType::PointerDown, 0, tap));
    Step(WindowEvent::Pointer(WindowEventType::PointerUp, 0, tap));
    ASSERT_EQ(State(), StateEnum::PlayState);
    const glm::vec2 press{300.0f, 220.0f};
    Step(WindowEvent::Pointer(WindowEventType::PointerDown, 0, press));
    Step(WindowEvent::Pointer(WindowEventType::PointerMove, 0, press + glm::vec2(0.0f, 70.0f)));
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_TRUE(stickController->IsTouched());
    // The bar half full, as the progress service writes it for size level 1 of this level (its
    // first row: 30 experience) after 15 have been eaten.
    hud->SetLevel(1);
    hud->SetMaxValue(30.0f);
    hud->SetCurrentValue(15.0f);
    ASSERT_FLOAT_EQ(view.Slider->normalizedValue(), 0.5f);

    PixelBuffer image, scene;
    ShootWithAndWithoutHud(image, scene, "hud_tutorial");

    // The stick: the knob where the finger holds it, the translucent dark pad around it.
    const Region knob = RegionOf(*stick.handle, kHeight);
    const Region pad = RegionOf(*stick.background, kHeight);
    ASSERT_GT(knob.Width(), 20);
    EXPECT_GT(Share(image, knob.Inset(knob.Width() / 4, knob.Height() / 4), IsKnob), 0.9f);
    // Below the knob (it was pushed up), inside the pad's rim.
    const int padMiddleX = (pad.x0 + pad.x1) / 2;
    const Region padBelowKnob{padMiddleX - pad.Width() / 10, knob.y1 + 4, padMiddleX + pad.Width() / 10,
                              std::min(knob.y1 + 4 + pad.Height() / 8, pad.y1 - pad.Height() / 8)};
    ASSERT_GT(padBelowKnob.Height(), 4) << "the knob did not move up";
    EXPECT_GT(Darkened(image, scene, padBelowKnob), 0.9f);

    // The experience bar: green fill up to its rect's right edge, the dark back after it, each
    // taken between the two count labels that stand at the bar's ends.
    const Region fill = RegionOf(*view.Slider->fillRect, kHeight);
    const Region bar = RegionOf(*view.Slider->GetComponent<UI::RectTransform>(), kHeight);
    const Region current = RegionOf(view.CurrenCount->rectTransform(), kHeight);
    const Region target = RegionOf(view.TargetCount->rectTransform(), kHeight);
    const int rowsInset = fill.Height() / 4;
    const Region filled{std::max(fill.x0, current.x1) + 4, fill.y0 + rowsInset, fill.x1 - 4, fill.y1 - rowsInset};
    const Region empty{fill.x1 + 4, fill.y0 + rowsInset, std::min(bar.x1, target.x0) - 4, fill.y1 - rowsInset};
    ASSERT_GT(filled.Width(), 20);
    ASSERT_GT(empty.Width(), 20);
    EXPECT_GT(Share(image, filled, IsBarFill), 0.9f);
    EXPECT_GT(Share(image, empty, IsBarBack), 0.9f);

    // The timer: hidden in the untimed start of a tutorial level, so the HUD draws nothing there.
    const Region timer = RegionOf(view.TimerText->rectTransform(), kHeight);
    EXPECT_FALSE(hud->IsTimerVisible());
    EXPECT_LT(Changed(image, scene, timer), 0.01f) << "something of the hidden timer is drawn";

    // Size 10 starts the tutorial's four-second countdown on the timer's plate.
    const auto services = Hivekit::Core::KivEngine::Get<Zumbrat::Services>();
    ASSERT_TRUE(services);
    const auto levelProvider = services->Get<Zumbrat::LevelProvider>();
    ASSERT_TRUE(levelProvider);
    levelProvider->OnPlayerScaled(10);
    ASSERT_TRUE(hud->IsTimerVisible());
    ShootWithAndWithoutHud(image, scene, "hud_tutorial_countdown");
    EXPECT_EQ(view.TimerText->text(), "00:03");
    // Inside the plate's rounded corners: orange around the dark digits.
    const Region plate = timer.Inset(timer.Width() / 8, timer.Height() / 6);
    EXPECT_GT(Share(image, plate, IsTimerPlate), 0.5f);
    EXPECT_GT(Share(image, plate, IsInk), 0.03f);
    EXPECT_GT(Changed(image, scene, plate), 0.95f);
}

} // namespace
