/*
 * Checks what the UI pass hands to its renderer: draw order, skipped graphics, group alpha,
 * stencil states and image geometry. The fixture installs the pass with a recording renderer and a
 * fixed surface size, then creates an overlay canvas. A test adds images, runs a frame through the
 * player loop and reads the recorded commands, or the pass's last list when it needs vertices.
 * Commands are found by the name of the object that drew them.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RecordingUiRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiPass.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;

namespace {

class UiPassTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The pass is given the recorder itself, which is a fixture member and so outlives the
        // test body. The callback replaces a window size with a constant.
        UiPass::Install(recorder, [] { return glm::ivec2(800, 600); });
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
    }

    // Anchors and pivot are all at zero, so aCorner is the image's lower-left corner measured from
    // the parent's lower-left corner.
    Ref<Image> MakeImage(const std::string& aName, RectTransform& aParent, Vector2 aCorner, Vector2 aSize = {100.0f, 100.0f}) {
        auto rect = UiFactory::CreateRect(aName, aParent, {{0.0f, 0.0f}, {0.0f, 0.0f}, aSize, aCorner, {0.0f, 0.0f}});
        return rect->gameObject().AddComponent<Image>();
    }

    void Frame() { PlayerLoop::RunFrame(1.0 / 60.0); }

    RecordingUiRenderer recorder;
    Ref<Canvas> canvas;
};

TEST_F(UiPassTest, DrawsDepthFirstWithLaterSiblingsAndCanvasesOnTop) {
    auto panel = MakeImage("Panel", canvas->rectTransform(), {10.0f, 20.0f});
    MakeImage("Icon", panel->rectTransform(), {5.0f, 5.0f}, {10.0f, 10.0f});
    MakeImage("Later", canvas->rectTransform(), {0.0f, 0.0f});
    auto cover = UiFactory::CreateOverlayCanvas("Cover");
    cover->sortingOrder = 0;
    MakeImage("CoverImage", cover->rectTransform(), {0.0f, 0.0f}, {800.0f, 600.0f});
    Frame();
    ASSERT_EQ(recorder.commands().size(), 4u);
    EXPECT_EQ(recorder.IndexOf("Panel"), 0);
    EXPECT_EQ(recorder.IndexOf("Icon"), 1);
    EXPECT_EQ(recorder.IndexOf("Later"), 2);
    EXPECT_EQ(recorder.IndexOf("CoverImage"), 3);
    // The icon's corner adds to its parent's: (10, 20) + (5, 5) = (15, 25).
    EXPECT_EQ(recorder.commands()[1].bounds, (Rect{15.0f, 25.0f, 10.0f, 10.0f}));

    // Moving the cover's canvas below the first one by its sorting order.
    cover->setEnabled(false);
    // Set while the canvas is disabled, so the new order is in place when the canvas is enabled
    // again.
    cover->sortingOrder = -1;
    cover->setEnabled(true);
    Frame();
    // The index drops from 3 to 0, which also shows that the recorder holds the latest frame and
    // does not append to the one before.
    EXPECT_EQ(recorder.IndexOf("CoverImage"), 0);
}

TEST_F(UiPassTest, InactiveDisabledAndTransparentGraphicsAreNotDrawn) {
    auto a = MakeImage("A", canvas->rectTransform(), {0.0f, 0.0f});
    auto b = MakeImage("B", canvas->rectTransform(), {0.0f, 0.0f});
    auto c = MakeImage("C", canvas->rectTransform(), {0.0f, 0.0f});
    auto d = MakeImage("D", canvas->rectTransform(), {0.0f, 0.0f});
    // Three ways to leave a graphic out: its object inactive, its component disabled, and a group
    // alpha of zero. The last one gives no command at all, not a fully transparent one.
    a->gameObject().SetActive(false);
    b->setEnabled(false);
    c->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    d->setColor({1.0f, 0.5f, 0.25f, 0.8f});
    d->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    ASSERT_EQ(recorder.commands().size(), 1u);
    EXPECT_EQ(recorder.IndexOf("D"), 0);
    // The image's own alpha is multiplied by the group's, 0.8 * 0.5 = 0.4. Green keeps its 0.5, so
    // the colour is not premultiplied.
    EXPECT_FLOAT_EQ(recorder.commands()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(recorder.commands()[0].color.g, 0.5f);
}

TEST_F(UiPassTest, MasksWriteTheStencilAroundTheirChildren) {
    // Outer holds Inner and Outside, Inner holds Deep, and After is a sibling of Outer. Each mask
    // is drawn a second time once its children are done, so five images give seven commands.
    auto outer = MakeImage("Outer", canvas->rectTransform(), {0.0f, 0.0f}, {400.0f, 400.0f});
    // The hidden mask image still has to be drawn for its stencil, only with colour writes off,
    // which is the false in the first expected state.
    outer->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    auto inner = MakeImage("Inner", outer->rectTransform(), {10.0f, 10.0f}, {200.0f, 200.0f});
    inner->gameObject().AddComponent<Mask>();
    MakeImage("Deep", inner->rectTransform(), {0.0f, 0.0f});
    auto outside = MakeImage("Outside", outer->rectTransform(), {0.0f, 0.0f});
    outside->SetStencilComp(6.0f); // NotEqual: only where the inner mask did not write
    MakeImage("After", canvas->rectTransform(), {0.0f, 0.0f});
    Frame();

    const auto& c = recorder.commands();
    ASSERT_EQ(c.size(), 7u);
    using S = StencilState;
    // The fields are compare, reference, operation and colour write. The reference is the nesting
    // depth: outer tests 0 and raises it to 1, inner tests 1 and raises it to 2, and Deep draws
    // where it is 2. Each unmask tests the depth its mask left behind and lowers it by one, so
    // that siblings drawn later find the parent's depth again.
    EXPECT_EQ(c[0].stencil, (S{StencilCompare::Equal, 0, StencilOp::IncrementSaturate, false})); // outer mask
    EXPECT_EQ(c[1].stencil, (S{StencilCompare::Equal, 1, StencilOp::IncrementSaturate, true}));  // inner mask
    EXPECT_EQ(c[2].stencil, (S{StencilCompare::Equal, 2, StencilOp::Keep, true}));               // deep child
    EXPECT_EQ(c[3].stencil, (S{StencilCompare::Equal, 2, StencilOp::DecrementSaturate, false})); // inner unmask
    EXPECT_EQ(c[4].stencil, (S{StencilCompare::NotEqual, 1, StencilOp::Keep, true}));            // inverted image
    EXPECT_EQ(c[5].stencil, (S{StencilCompare::Equal, 1, StencilOp::DecrementSaturate, false})); // outer unmask
    EXPECT_EQ(c[6].stencil, S{});                                                                 // back outside
    EXPECT_EQ(c[4].source, &outside->gameObject());
}

TEST_F(UiPassTest, SlicedImageKeepsItsBordersAndFilledImageShowsItsPart) {
    auto sprite = Ref<Sprite>(std::make_shared<Sprite>());
    sprite->rect = {0.0f, 0.0f, 64.0f, 64.0f};
    sprite->border = {16.0f, 16.0f, 16.0f, 16.0f};
    auto panel = MakeImage("Panel", canvas->rectTransform(), {0.0f, 0.0f}, {200.0f, 100.0f});
    panel->setSprite(sprite);
    panel->setType(ImageType::Sliced);
    auto bar = MakeImage("Bar", canvas->rectTransform(), {0.0f, 200.0f}, {200.0f, 20.0f});
    bar->setType(ImageType::FilledHorizontal);
    bar->setFillAmount(0.25f);
    Frame();
    // The list is read after the frame because it is the pass that fills it, and it has the
    // vertices that these checks need.
    const UiDrawList& list = UiPass::lastList();
    ASSERT_EQ(list.commands.size(), 2u);
    // Nine pieces of two triangles each, with three indices per triangle, make 54.
    EXPECT_EQ(list.commands[0].indexCount, 9u * 6u);
    // The lower-left corner piece is 16 x 16, the middle stretches.
    EXPECT_FLOAT_EQ(list.vertices[2].position.x, 16.0f);
    // Vertex 2 is the corner of the first piece opposite the image's origin, so it lies exactly
    // one border in from both edges.
    EXPECT_FLOAT_EQ(list.vertices[2].position.y, 16.0f);
    // The fill cuts the geometry itself: 0.25 of 200 leaves a width of 50 from the left, with the
    // height unchanged.
    EXPECT_EQ(list.commands[1].bounds, (Rect{0.0f, 200.0f, 50.0f, 20.0f}));
}

} // namespace
