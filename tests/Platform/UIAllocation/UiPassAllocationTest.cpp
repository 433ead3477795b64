// A steady UI frame allocates nothing once warm: layout, nine-slice images, labels with tags
// (the glyph layout keeps its scratch), masks and group alpha, the draw list and the recording
// renderer. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/FontAtlas.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RecordingUiRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiPass.h"
#include "Support/AllocationCounter.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Platform;
using namespace Platform::UI;

namespace {

class UiPassAllocationTest : public TestSupport::StaticsFixture {};

TEST_F(UiPassAllocationTest, ASteadyHudFrameAllocatesNothingOnceWarm) {
    // The labels need a real font for their glyph layout, so a machine without one skips the test.
    if (FontAtlas::FindDefaultFont().empty()) MACHINE_SKIP() << FontAtlas::MissingFontMessage();
    RecordingUiRenderer recorder;
    UiPass::Install(recorder, [] { return glm::ivec2(1280, 720); });
    auto canvas = UiFactory::CreateOverlayCanvas("Canvas", {1280.0f, 720.0f}, 0.5f);
    auto sprite = Ref<Sprite>(std::make_shared<Sprite>());
    sprite->rect = {0.0f, 0.0f, 64.0f, 64.0f};
    sprite->border = {16.0f, 16.0f, 16.0f, 16.0f};
    // Panels start 150 apart, and the last one ends at 10 + 1050 + 200 = 1260, inside the 1280
    // wide surface.
    for (int i = 0; i < 8; ++i) {
        auto panel = UiFactory::CreateRect("Panel" + std::to_string(i), canvas->rectTransform(),
                                           {{0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 80.0f}, {10.0f + 150.0f * i, 100.0f}});
        auto image = panel->gameObject().AddComponent<Image>();
        image->setSprite(sprite);
        image->setType(ImageType::Sliced);
        // Masks go on panels 0, 3 and 6 and groups on the even ones, so the frame has panels with
        // both, with either and with neither.
        if (i % 3 == 0) panel->gameObject().AddComponent<Mask>();
        if (i % 2 == 0) panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
        // Anchors at opposite corners with no size of its own make the label fill its panel.
        auto text = UiFactory::CreateRect("Text", *panel, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
        text->gameObject().AddComponent<Label>()->setText("<b>LV.</b><color=#FFD040>" + std::to_string(i) + "</color> 01:30");
    }
    // The first frames may allocate while buffers and scratch grow to the size this scene needs.
    // Counting starts only after them.
    PlayerLoop::RunFrames(3, 1.0 / 60.0);
    const long allocations = TestSupport::AllocationCounter::During([] { PlayerLoop::RunFrames(60, 1.0 / 60.0); });
    EXPECT_EQ(allocations, 0);
    // Eight images and eight labels make 16 at one command each, and the closing draws of the
    // three masks take the count above that. It also shows that the zero does not come from frames
    // that drew nothing.
    EXPECT_GT(recorder.commands().size(), 16u);
    // The recorder is a local that the pass was given, so the pass has to let go of it before the
    // test returns. The checks above are EXPECT, so a failure still reaches this line.
    UiPass::Uninstall();
}

TEST_F(UiPassAllocationTest, RoutingPointersAllocatesNothingOnceWarm) {
    auto canvas = UiFactory::CreateOverlayCanvas("Canvas");
    auto rect = UiFactory::CreateRect("Target", canvas->rectTransform(),
                                      {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    // The image gives the rect a graphic for the pointer to land on.
    rect->gameObject().AddComponent<Image>();
    // One lambda serves for the warm-up and for the measurement, so the counted run repeats
    // exactly the calls that went before. Both points lie inside the 100 x 100 target, so the
    // press and the release fall on the same object.
    auto step = [] {
        for (int i = 0; i < 10; ++i) {
            EventSystem::PointerDown(0, {50.0f, 50.0f});
            EventSystem::PointerMove(0, {70.0f, 60.0f});
            EventSystem::PointerUp(0, {70.0f, 60.0f});
            PlayerLoop::RunFrame(1.0 / 60.0);
        }
    };
    // This uncounted round takes the allocations that happen only on first use.
    step();
    EXPECT_EQ(TestSupport::AllocationCounter::During(step), 0);
}

} // namespace
