// The press-and-release button: which pointer events raise onClick and onUp, a release away from
// the button included.
#include "Scripts/UI/Components/CustomUIButton.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::UI::EventSystem;
using Platform::UI::PointerButton;

namespace {

// Plays scripted pointer steps against a single button and counts how often onClick and onUp fire.
// Each table row runs as its own test: the body builds a new canvas and button, sends the row's
// steps through EventSystem in order and compares both totals at the end. A left press counts as a
// click without waiting for the release, and the release is reported to the button that took the
// press.
struct Step {
    enum Kind { Down, Move, Up } kind;
    Platform::Vector2 at;
    // Not used by Move steps; a row that leaves it out presses and releases with the left button.
    PointerButton button = PointerButton::Left;
};

struct ButtonCase {
    const char* name;
    std::vector<Step> steps;
    // Both numbers are totals over the whole step list, read once after the last step.
    int clicks;
    int ups;
};

class CustomUIButtonTable : public TestSupport::StaticsFixture, public ::testing::WithParamInterface<ButtonCase> {};

// The button covers (100, 100)-(200, 200) of an 800 x 600 screen.
constexpr Platform::Vector2 kOn{150.0f, 150.0f};
// Beyond 200 on both axes, so well outside the button.
constexpr Platform::Vector2 kOff{500.0f, 400.0f};

TEST_P(CustomUIButtonTable, RaisesItsEvents) {
    Platform::UI::Canvas::SetScreenSize({800.0f, 600.0f});
    const auto canvas = Platform::UI::UiFactory::CreateOverlayCanvas("Canvas");
    // Anchors and pivot are all at (0, 0), so position (100, 100) and size (100, 100) make a
    // square from 100 to 200 on each axis.
    const auto rect = Platform::UI::UiFactory::CreateRect("Button", canvas->rectTransform(),
                                                          {{0, 0}, {0, 0}, {100, 100}, {100, 100}, {0, 0}});
    rect->gameObject().AddComponent<Platform::UI::Image>();
    const auto button = rect->gameObject().AddComponent<CustomUIButton>();
    int clicks = 0, ups = 0;
    button->onClick().AddListener([&] { ++clicks; });
    button->onUp().AddListener([&] { ++ups; });

    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Down) EventSystem::PointerDown(Platform::UI::kMousePointerId, step.at, step.button);
        if (step.kind == Step::Move) EventSystem::PointerMove(Platform::UI::kMousePointerId, step.at);
        if (step.kind == Step::Up) EventSystem::PointerUp(Platform::UI::kMousePointerId, step.at, step.button);
        // Runs after every step, so whatever a press queued is handled before the following move
        // or release is sent.
        EventSystem::ProcessQueued();
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(ups, GetParam().ups);
}

// The last two rows mirror each other: pressing on and releasing off gives one of each event,
// while pressing off and releasing on gives none. The place of the press decides, not that of the
// release.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomUIButtonTable,
    ::testing::Values(
        ButtonCase{"LeftPressClicksAtOnce", {{Step::Down, kOn}}, 1, 0},
        ButtonCase{"LeftReleaseRaisesUp", {{Step::Down, kOn}, {Step::Up, kOn}}, 1, 1},
        ButtonCase{"RightPressAndReleaseRaiseNothing",
                   {{Step::Down, kOn, PointerButton::Right}, {Step::Up, kOn, PointerButton::Right}}, 0, 0},
        ButtonCase{"MiddlePressAndReleaseRaiseNothing",
                   {{Step::Down, kOn, PointerButton::Middle}, {Step::Up, kOn, PointerButton::Middle}}, 0, 0},
        ButtonCase{"AReleaseOffTheButtonStillRaisesUp", {{Step::Down, kOn}, {Step::Move, kOff}, {Step::Up, kOff}}, 1, 1},
        ButtonCase{"APressOffTheButtonRaisesNothing", {{Step::Down, kOff}, {Step::Move, kOn}, {Step::Up, kOn}}, 0, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& aInfo) { return std::string(aInfo.param.name); });

} // namespace
