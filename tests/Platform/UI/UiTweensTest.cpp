/*
 * Drives the UI tweens through the player loop and checks where they leave a rect, a group and an
 * image. A frame lasts 1/16 s, which is exact in binary, so a tween of 0.25 s takes four frames
 * and is halfway after two. Every test starts from a new canvas with one rect at its centre,
 * starts its tweens and then advances frames.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiTweens.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;

namespace {

class UiTweensTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Canvas::SetScreenSize({800.0f, 600.0f});
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
        // Centred anchors and no offset start the rect at local (0, 0), so a move to 100 reads 50
        // at half time.
        rect = UiFactory::CreateRect("Text", canvas->rectTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 40.0f}});
    }
    static void Frames(int aCount) { PlayerLoop::RunFrames(aCount, 1.0 / 16.0); }

    Ref<Canvas> canvas;
    Ref<RectTransform> rect;
};

TEST_F(UiTweensTest, LocalYAndGroupAlphaJoinedInASequence) {
    auto group = rect->gameObject().AddComponent<CanvasGroup>();
    bool completed = false;
    Sequence s = Sequence::Create();
    s.Append(TweenLocalMoveY(*rect, 100.0f, 0.25f).SetEase(Ease::Linear));
    // Join runs the fade alongside the move. Appended, it would start only after 0.25 s and the
    // alpha would still be 1 at the first check.
    s.Join(TweenFade(*group, 0.0f, 0.25f).SetEase(Ease::Linear));
    s.OnComplete([&] { completed = true; });
    Frames(2); // 0.125 s
    EXPECT_NEAR(rect->localY(), 50.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(rect->localPosition().x, 0.0f, 1e-4f);
    // Five frames in all make 0.3125 s, past the end, so both values must have stopped on their
    // targets.
    Frames(3);
    EXPECT_NEAR(rect->localY(), 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(UiTweensTest, WorldMoveScaleAndColourReachTheirEnds) {
    auto image = rect->gameObject().AddComponent<Image>();
    // The returned tweens are dropped, and they still run to their ends.
    TweenMove(*rect, {100.0f, 50.0f, 0.0f}, 0.25f);
    TweenScale(*rect, 1.5f, 0.25f);
    TweenColor(*image, {1.0f, 0.0f, 0.0f, 1.0f}, 0.25f);
    // Both this and the colour tween drive the image's alpha, one to 0.25 and the other to 1. The
    // fade is started second, and its value is the one expected to remain.
    TweenFade(*image, 0.25f, 0.25f);
    Frames(5);
    EXPECT_NEAR(rect->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect->position().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(image->color().g, 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
}

TEST_F(UiTweensTest, KilledWithoutCompletionAndDeadWithItsObject) {
    bool completed = false;
    Tween t = TweenLocalMoveY(*rect, 100.0f, 0.25f).OnComplete([&] { completed = true; });
    // One frame of four, so the kill lands in the middle of the move.
    Frames(1);
    t.Kill();
    Frames(5);
    // Kill leaves the rect where it was, without a jump to 100 and without the completion
    // callback.
    EXPECT_FALSE(completed);
    EXPECT_LT(rect->localY(), 100.0f);

    Tween u = TweenLocalMoveY(*rect, 100.0f, 0.25f).OnComplete([&] { completed = true; });
    // Destroying the target ends the tween before its first frame. The handle can still be asked
    // whether it is active after the object has gone.
    Object::DestroyImmediate(rect->gameObject());
    Frames(5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(u.IsActive());
}

} // namespace
