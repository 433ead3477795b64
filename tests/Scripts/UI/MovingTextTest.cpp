// The HUD's floating gains: the text, the labels used in turn, the rise and fade of one label,
// a label restarted before its move ends, and a spawner without labels.
#include "HudFixture.h"

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Components/MovingText.h"
#include "Scripts/UI/Components/MovingTextSpawner.h"
#include "Scripts/UI/Views/GamePlayView.h"

#include <gtest/gtest.h>

#include <string>

using HudKit::HudFixture;

namespace {

class MovingTextTest : public HudFixture {
protected:
    // The asserts stop a test before its body runs, so the tests can index labels 0 to 2 without
    // checking.
    void SetUp() override {
        HudFixture::SetUp();
        hud->Show();
        hud->SetState(StateEnum::PlayState); // the game panel holds the labels
        spawner = hud->View()->MovingTextSpawner_;
        ASSERT_TRUE(spawner);
        ASSERT_EQ(spawner->MovingTexts.size(), 3u);
    }

    // The index is not checked; it must stay below the three labels that SetUp asserts.
    const Zumbrat::MovingText& Text(int aIndex) const { return *spawner->MovingTexts[static_cast<std::size_t>(aIndex)]; }
    static float LocalY(const Zumbrat::MovingText& aText) {
        return aText.GetComponent<Platform::UI::RectTransform>()->localY();
    }
    static float Alpha(const Zumbrat::MovingText& aText) { return aText.CanvasGroup->alpha; }
    static bool Active(const Zumbrat::MovingText& aText) { return aText.gameObject().activeSelf(); }

    Platform::Ref<Zumbrat::MovingTextSpawner> spawner;
};

// LastActive is read before each gain and names the label that this gain will use, so it runs 0,
// 1, 2 and wraps to 0. The gain 0.125 is exact in binary, which makes "+0.13" a true test of
// halves rounding away from zero.
TEST_F(MovingTextTest, GainsShowTwoDecimalsOnTheLabelsInTurn) {
    const float gains[] = {1.5f, 2.0f, 0.125f, 7.0f};
    const char* texts[] = {"+1.50", "+2.00", "+0.13", "+7.00"};
    const int labels[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(spawner->LastActive(), labels[i]);
        hud->ShowPopupText(gains[i]);
        EXPECT_EQ(Text(labels[i]).Text->text(), texts[i]);
        EXPECT_TRUE(Active(Text(labels[i])));
    }
    EXPECT_EQ(hud->Popups(), 4);
    EXPECT_EQ(hud->LastPopup(), 7.0f);
}

TEST_F(MovingTextTest, ALabelRisesAndFadesThenSwitchesOff) {
    // Despite its name, this is the height the label rises to: the label is below it during the
    // move and on it at the end.
    const float startY = Text(0).MoveYPos;
    hud->ShowPopupText(3.0f);
    const Zumbrat::MovingText& text = Text(0);
    const float fromY = LocalY(text);
    EXPECT_EQ(Alpha(text), 1.0f);
    // Two frames of 1/16 s reach 0.125 s, inside the 0.3 s move; the four further frames below
    // reach 0.375 s, past its end.
    Frames(2, 1.0f / 16.0f);
    EXPECT_GT(Alpha(text), 0.0f);
    EXPECT_LT(Alpha(text), 1.0f);
    EXPECT_GT(LocalY(text), fromY);
    EXPECT_LT(LocalY(text), startY);
    Frames(4, 1.0f / 16.0f);
    EXPECT_FALSE(Active(text)) << "0.3 s have passed";
    EXPECT_NEAR(LocalY(text), text.MoveYPos, 1e-3f);
}

// The second move starts at 0.125 s and so ends at 0.425 s, while the first would have ended at
// 0.3 s. The check at 0.375 s lies between the two: a switch-off left over from the first move
// would already have hidden the label.
TEST_F(MovingTextTest, ALabelShownAgainRestartsAndTheEarlierMoveNoLongerSwitchesItOff) {
    hud->ShowPopupText(1.0f);
    const Zumbrat::MovingText& text = Text(0);
    const Platform::Vector3 start = text.StartPosition();
    Frames(2, 1.0f / 16.0f); // t = 0.125
    // Two more gains use the other labels; the fourth comes back to this one.
    hud->ShowPopupText(1.0f);
    hud->ShowPopupText(1.0f);
    hud->ShowPopupText(2.0f);
    EXPECT_EQ(text.Text->text(), "+2.00");
    EXPECT_EQ(Alpha(text), 1.0f);
    // World position is compared here, because StartPosition is in world space, unlike the local
    // height used in the test above.
    const Platform::Vector3 now = text.GetComponent<Platform::UI::RectTransform>()->position();
    EXPECT_NEAR(now.x, start.x, 1e-3f);
    EXPECT_NEAR(now.y, start.y, 1e-3f);
    Frames(4, 1.0f / 16.0f); // t = 0.375: past the first move's end
    EXPECT_TRUE(Active(text));
    Frames(1, 1.0f / 16.0f); // t = 0.4375: the second move has ended
    EXPECT_FALSE(Active(text));
}

TEST_F(MovingTextTest, ASpawnerWithoutLabelsReportsOnceAndShowsNothing) {
    // The spawner is the one the HUD's view holds, so emptying its list changes what ShowPopupText
    // finds. Two gains then have to leave a single error in the log.
    spawner->MovingTexts.clear();
    hud->ShowPopupText(1.0f);
    hud->ShowPopupText(2.0f);
    EXPECT_EQ(Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_EQ(hud->Popups(), 2) << "the gain itself is still counted";
}

} // namespace
