// Re-anchoring and re-pivoting a UI rect without moving it: the four world corners stay put for
// any parent size, pivot and anchors; a rect without a UI parent is refused and left alone.
#include "Scripts/UI/Joystick/RectTransformExtensions.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using Platform::Vector2;
using Platform::UI::RectTransform;

namespace {

// The helpers take a rect's corners before and after a change and compare them one by one;
// anchors, pivot and anchored position may all differ as long as the corners agree.
class RectTransformExtensionsTest : public TestSupport::StaticsFixture {
protected:
    static std::array<Platform::Vector3, 4> Corners(const RectTransform& aRect) {
        std::array<Platform::Vector3, 4> corners{};
        aRect.GetWorldCorners(corners);
        return corners;
    }
    // Corners are matched by index, so both arrays must come from the same rect in the same order.
    // Only x and y are compared, within 0.001, and the case number tells which random layout
    // failed.
    static void ExpectSameCorners(const std::array<Platform::Vector3, 4>& aA, const std::array<Platform::Vector3, 4>& aB,
                                  int aCase) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(aA[i].x, aB[i].x, 1e-3f) << "case " << aCase << ", corner " << i;
            EXPECT_NEAR(aA[i].y, aB[i].y, 1e-3f) << "case " << aCase << ", corner " << i;
        }
    }
};

// The fixed seed makes the 200 layouts repeat from run to run of the same build, so a failing case
// number can be looked up again.
TEST_F(RectTransformExtensionsTest, NewAnchorsKeepTheRectOnScreen) {
    Platform::UI::Canvas::SetScreenSize({1280.0f, 720.0f});
    const auto canvas = Platform::UI::UiFactory::CreateOverlayCanvas("Canvas");
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> size(20.0f, 600.0f);
    std::uniform_real_distribution<float> offset(-200.0f, 200.0f);
    for (int c = 0; c < 200; ++c) {
        // The minimum lies below 0.5 and the span is 0.1 to 0.5, which keeps the parent's anchors
        // inside the canvas and never lets them meet.
        const Vector2 parentMin{unit(random) * 0.5f, unit(random) * 0.5f};
        const auto parent = Platform::UI::UiFactory::CreateRect(
            "Parent", canvas->rectTransform(),
            {parentMin, parentMin + Vector2(0.1f + 0.4f * unit(random), 0.1f + 0.4f * unit(random)), {size(random), size(random)},
             {offset(random), offset(random)}, {unit(random), unit(random)}});
        // The maximum is the minimum plus a share of what is left up to 1, so the anchors stay
        // ordered and in range: 0.25 with a share of 0.5 gives 0.25 + 0.375 = 0.625.
        const Vector2 min{unit(random), unit(random)};
        const auto rect = Platform::UI::UiFactory::CreateRect(
            "Rect", *parent,
            {min, min + Vector2(unit(random) * (1.0f - min.x), unit(random) * (1.0f - min.y)), {size(random), size(random)},
             {offset(random), offset(random)}, {unit(random), unit(random)}});
        // Must be taken before the anchors change, as it is the only record of where the rect
        // stood.
        const auto before = Corners(*rect);
        const Vector2 newMin{unit(random), unit(random)};
        const Vector2 newMax = newMin + Vector2(unit(random) * (1.0f - newMin.x), unit(random) * (1.0f - newMin.y));
        RectTransformExtensions::SetAnchorWithKeepingPosition(*rect, newMin, newMax);
        // Exact equality is right here: the anchors are stored as given, while the corners are
        // computed and need a tolerance.
        EXPECT_EQ(rect->anchorMin(), newMin);
        EXPECT_EQ(rect->anchorMax(), newMax);
        ExpectSameCorners(before, Corners(*rect), c);
        // No frame runs in this test, so the parent is removed at once; otherwise 200 of them
        // would pile up under the one canvas.
        Platform::Object::DestroyImmediate(parent->gameObjectRef());
    }
}

TEST_F(RectTransformExtensionsTest, ARectWithoutAUiParentIsLeftAlone) {
    const auto object = Platform::GameObject::Create("Loose");
    const auto rect = object->AddComponent<RectTransform>();
    // This differs from the 0.5 requested below, so a refusal that still wrote the anchors would
    // show.
    rect->setAnchorMin({0.2f, 0.2f});
    RectTransformExtensions::SetAnchorWithKeepingPosition(*rect, 0.5f, 0.5f);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.2f, 0.2f));
    // An assert and not an expectation, because the next line indexes the first message.
    ASSERT_EQ(Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_EQ(Messages(Platform::LogType::Error)[0], "Parent cannot find.");
}

// The pivot moves by {-0.5, +0.5} of the 200 x 100 size, so the anchored position has to move by
// {-100, +50}, from {10, 20} to {-90, 70}. Both anchors are the same point, which makes the size
// delta the rect's full size.
TEST_F(RectTransformExtensionsTest, ANewPivotMovesTheAnchoredPositionBySizeDelta) {
    Platform::UI::Canvas::SetScreenSize({1280.0f, 720.0f});
    const auto canvas = Platform::UI::UiFactory::CreateOverlayCanvas("Canvas");
    const auto rect = Platform::UI::UiFactory::CreateRect("Rect", canvas->rectTransform(),
                                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {0.5f, 0.5f}});
    const auto before = Corners(*rect);
    RectTransformExtensions::SetPivotWithKeepingPosition(*rect, 0.0f, 1.0f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10.0f - 100.0f, 20.0f + 50.0f));
    ExpectSameCorners(before, Corners(*rect), 0);
}

} // namespace
