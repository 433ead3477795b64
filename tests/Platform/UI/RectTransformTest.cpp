/*
 * Checks where rects end up on the screen, or in the world, for given anchors, pivots, sizes,
 * scales and turns. Layout tests create rects under the fixture's canvas or its 400 x 200 parent
 * and compare the local rect, the positions and the world corners with values worked out by hand.
 * Nothing asks for a layout pass: results are read right after a change and must already follow
 * it. The scaler is tested on its own first, then through a canvas that lays out in reference
 * units.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Support/StaticsFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Platform;
using namespace Platform::UI;

namespace {

class RectTransformTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Canvas::SetScreenSize({800.0f, 600.0f});
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
        // A 400 x 200 parent whose lower-left corner sits at screen (100, 50).
        parent = UiFactory::CreateRect("Parent", canvas->rectTransform(),
                                       {{0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 200.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}});
    }

    Ref<Canvas> canvas;
    Ref<RectTransform> parent;
};

// Compares with a tolerance, since world positions pass through float rotations and scales; aWhat
// names the failing case.
void ExpectNear(Vector3 aActual, Vector3 aExpected, const char* aWhat) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-3f) << aWhat;
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-3f) << aWhat;
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenWithItsCentreAtTheMiddle) {
    // The rect is given in its own space with the pivot as origin. With a central pivot the 800 x
    // 600 canvas therefore starts at (-400, -300), while its position is the screen's middle.
    const Rect r = canvas->rectTransform().rect();
    EXPECT_EQ(r, (Rect{-400.0f, -300.0f, 800.0f, 600.0f}));
    ExpectNear(canvas->rectTransform().position(), {400.0f, 300.0f, 0.0f}, "canvas centre");
    std::array<Vector3, 4> corners;
    parent->GetWorldCorners(corners);
    // Corner 0 is the bottom-left one and corner 2 the opposite one, at (100 + 400, 50 + 200).
    ExpectNear(corners[0], {100.0f, 50.0f, 0.0f}, "bottom-left");
    ExpectNear(corners[2], {500.0f, 250.0f, 0.0f}, "top-right");
}

// Each row: anchors, pivot, size delta, anchored position -> rect, local position and the world
// bottom-left corner, inside the 400 x 200 parent (pivot 0,0, at screen 100,50).
struct LayoutCase {
    const char* name;
    RectSpec spec;
    // In the rect's own space, so its minimum is minus the pivot times the size.
    Rect rect;
    // Where the pivot sits relative to the parent's pivot, here the parent's lower-left corner.
    Vector3 local;
    Vector3 worldMin;
};

TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndSize) {
    // The inset row, traced: the size is the anchor span plus the delta, 400 - 20 = 380 by 200 -
    // 40 = 160. A central pivot gives the minimum (-190, -80) and sits at (200, 100) in the
    // parent, so the world corner is (100 + 200 - 190, 50 + 100 - 80) = (110, 70). A pivot outside
    // 0 to 1 follows the same sums: 2 and -1 on a 10 x 10 rect give (-20, 10).
    const LayoutCase cases[] = {
        {"centred point anchors", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 50.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}},
         {-50.0f, -25.0f, 100.0f, 50.0f}, {200.0f, 100.0f, 0.0f}, {250.0f, 125.0f, 0.0f}},
        {"lower-left anchored, pivot corner", {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 50.0f}, {10.0f, 20.0f}, {0.0f, 0.0f}},
         {0.0f, 0.0f, 100.0f, 50.0f}, {10.0f, 20.0f, 0.0f}, {110.0f, 70.0f, 0.0f}},
        {"top-right anchored, pivot top-right", {{1.0f, 1.0f}, {1.0f, 1.0f}, {100.0f, 50.0f}, {-10.0f, -10.0f}, {1.0f, 1.0f}},
         {-100.0f, -50.0f, 100.0f, 50.0f}, {390.0f, 190.0f, 0.0f}, {390.0f, 190.0f, 0.0f}},
        {"stretched full, no delta", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}},
         {-200.0f, -100.0f, 400.0f, 200.0f}, {200.0f, 100.0f, 0.0f}, {100.0f, 50.0f, 0.0f}},
        {"stretched with inset", {{0.0f, 0.0f}, {1.0f, 1.0f}, {-20.0f, -40.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}},
         {-190.0f, -80.0f, 380.0f, 160.0f}, {200.0f, 100.0f, 0.0f}, {110.0f, 70.0f, 0.0f}},
        {"horizontal stretch, bottom strip", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 30.0f}, {0.0f, 15.0f}, {0.5f, 0.5f}},
         {-200.0f, -15.0f, 400.0f, 30.0f}, {200.0f, 15.0f, 0.0f}, {100.0f, 50.0f, 0.0f}},
        {"fill bar at 25 %", {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}},
         {0.0f, -100.0f, 100.0f, 200.0f}, {0.0f, 100.0f, 0.0f}, {100.0f, 50.0f, 0.0f}},
        {"pivot outside the rect", {{0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, -1.0f}},
         {-20.0f, 10.0f, 10.0f, 10.0f}, {200.0f, 100.0f, 0.0f}, {280.0f, 160.0f, 0.0f}},
    };
    for (const LayoutCase& c : cases) {
        auto rect = UiFactory::CreateRect(c.name, *parent, c.spec);
        EXPECT_EQ(rect->rect(), c.rect) << c.name;
        ExpectNear(rect->localPosition(), c.local, c.name);
        std::array<Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        ExpectNear(corners[0], c.worldMin, c.name);
    }
}

TEST_F(RectTransformTest, WorldPositionSetConvertsBackToAnchoredPosition) {
    auto rect = UiFactory::CreateRect("Child", *parent, {{1.0f, 0.0f}, {1.0f, 0.0f}, {20.0f, 20.0f}, {0.0f, 0.0f}});
    parent->setLocalScale({2.0f, 2.0f, 1.0f});
    // Has to undo the parent's scale as well as its offset: (300 - 100) / 2 = 100 and (90 - 50) /
    // 2 = 20. The anchored position is what remains after subtracting the anchor reference, 100 -
    // 400 = -300.
    rect->setPosition({300.0f, 90.0f, 0.0f});
    ExpectNear(rect->position(), {300.0f, 90.0f, 0.0f}, "world");
    // Parent scale 2 about its corner at (100, 50): local (100, 20), the anchor reference is (400, 0).
    EXPECT_NEAR(rect->anchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 20.0f, 1e-3f);
    // Changes one axis only; the anchored x set through the world position must survive.
    rect->setLocalY(5.0f);
    EXPECT_NEAR(rect->localPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().x, -300.0f, 1e-3f);
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheWorldCornersAndHits) {
    auto rect = UiFactory::CreateRect("Turned", *parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 20.0f}, {0.0f, 0.0f}});
    // A quarter turn maps (x, y) to (-y, x), so the corner (-50, -10) goes to (10, -50), which is
    // (310, 100) around the centre.
    rect->setLocalRotationZ(90.0f);
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Centre at screen (300, 150); turned a quarter, the 100 x 20 rect stands 20 wide, 100 high.
    ExpectNear(corners[0], {310.0f, 100.0f, 0.0f}, "turned bottom-left");
    // Both points would give the opposite answer without the turn: the unturned rect spans x 250
    // to 350 and y 140 to 160.
    EXPECT_TRUE(rect->ContainsScreenPoint({300.0f, 190.0f}));
    EXPECT_FALSE(rect->ContainsScreenPoint({340.0f, 150.0f}));
}

TEST_F(RectTransformTest, ResizingTheScreenIsSeenOnTheNextQuery) {
    auto stretched = UiFactory::CreateRect("Full", canvas->rectTransform(), {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(stretched->rect().width, 800.0f);
    // The child is not touched; its size and position must be derived from the new screen on the
    // next read.
    Canvas::SetScreenSize({1024.0f, 768.0f});
    EXPECT_FLOAT_EQ(stretched->rect().width, 1024.0f);
    ExpectNear(stretched->position(), {512.0f, 384.0f, 0.0f}, "centre after resize");
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightInLogSpace) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1080.0f, 1920.0f};
    // The factor blends the two ratios by their logarithms. For 1280 x 720 they are about 1.185
    // and 0.375, and a match of 0.5 gives their geometric mean, about 0.667, not the average 0.78.
    // A screen with no width has no usable logarithm and falls back to 1.
    struct Row {
        Vector2 screen;
        float match;
        float factor;
    } rows[] = {
        {{1080.0f, 1920.0f}, 0.0f, 1.0f}, {{540.0f, 960.0f}, 0.5f, 0.5f}, {{1280.0f, 720.0f}, 0.0f, 1280.0f / 1080.0f},
        {{1280.0f, 720.0f}, 1.0f, 0.375f}, {{1280.0f, 720.0f}, 0.5f, std::sqrt(1280.0f / 1080.0f * 0.375f)},
        {{0.0f, 720.0f}, 0.5f, 1.0f},
    };
    for (const Row& r : rows) {
        scaler.matchWidthOrHeight = r.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(r.screen), r.factor, 1e-5f) << r.screen.x << "x" << r.screen.y << " " << r.match;
    }
}

// The factor is kept between calls: a later change of the reference, the match or the mode is
// seen at the next call with the same screen.
TEST_F(RectTransformTest, ScalerFollowsChangedSettingsForTheSameScreen) {
    CanvasScaler scaler;
    const Vector2 screen{1280.0f, 720.0f};
    scaler.referenceResolution = {1280.0f, 720.0f};
    EXPECT_NEAR(scaler.ScaleFactorFor(screen), 1.0f, 1e-6f);
    // Both axes now give 2: 1280 / 640 and 720 / 360.
    scaler.referenceResolution = {640.0f, 360.0f};
    EXPECT_NEAR(scaler.ScaleFactorFor(screen), 2.0f, 1e-5f);
    scaler.referenceResolution = {640.0f, 720.0f};
    // Width still gives 2 but height gives 720 / 720 = 1, so the result shows that the new match
    // is used.
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler.ScaleFactorFor(screen), 1.0f, 1e-6f);
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    // In this mode the set factor is returned as it is, whatever the screen and the reference are.
    scaler.scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(screen), 3.0f);
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Back in the scaling mode the fixed 3 no longer counts: height gives 1440 / 720 = 2.
    EXPECT_NEAR(scaler.ScaleFactorFor({1280.0f, 1440.0f}), 2.0f, 1e-5f);
}

TEST_F(RectTransformTest, ScaledCanvasLaysOutInReferenceUnits) {
    // Match 0 uses the width alone.
    auto scaled = UiFactory::CreateOverlayCanvas("Scaled", {1600.0f, 1200.0f}, 0.0f);
    // 800 px wide screen against a 1600 reference: half a pixel per unit.
    EXPECT_FLOAT_EQ(scaled->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(scaled->rectTransform().rect().width, 1600.0f);
    // Anchors and pivot at the top-right put the rect flush into that corner. At half a pixel per
    // unit it takes 100 x 50 px, so its lower-left corner is (800 - 100, 600 - 50).
    auto corner = UiFactory::CreateRect("Corner", scaled->rectTransform(),
                                        {{1.0f, 1.0f}, {1.0f, 1.0f}, {200.0f, 100.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    std::array<Vector3, 4> corners;
    corner->GetWorldCorners(corners);
    ExpectNear(corners[0], {700.0f, 550.0f, 0.0f}, "200 x 100 units = 100 x 50 px at the top-right");
}

TEST_F(RectTransformTest, RectUnderAPlainObjectUsesItsTransformAndSizeDelta) {
    auto world = GameObject::Create("WorldCanvas");
    world->transform().setPosition({1.0f, 2.0f, 3.0f});
    world->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    // Added after the Transform has been placed and scaled; those values must stay in force, since
    // no parent rect exists to anchor to.
    auto rect = world->AddComponent<RectTransform>();
    rect->setSizeDelta({200.0f, 100.0f});
    EXPECT_EQ(rect->rect(), (Rect{-100.0f, -50.0f, 200.0f, 100.0f}));
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // The centre plus half the size times the scale: 1 + 100 * 0.01 = 2 and 2 + 50 * 0.01 = 2.5,
    // with z unchanged.
    ExpectNear(corners[2], {2.0f, 2.5f, 3.0f}, "top-right in world units");
    rect->setPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(world->transform().position(), {0.0f, 0.0f, 0.0f}, "moved through its transform");
}

} // namespace
