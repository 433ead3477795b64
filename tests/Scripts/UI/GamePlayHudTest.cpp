// The gameplay HUD from its shipped template, driven through its controller as the states and
// services drive it: the texts it writes, the panels of each state, the hold-to-shoot button,
// the time-up offer and the failure vignette.
#include "HudFixture.h"

#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Platform/Text/NumberCulture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/UiDrawList.h"
#include "Platform/UI/UiPass.h"
#include "Scripts/UI/Components/CustomUIButton.h"
#include "Scripts/UI/Views/GamePlayView.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using HudKit::HudFixture;
using Zumbrat::GamePlayView;

namespace {

// Calls the HUD's controller or sends pointer events to its buttons, then reads the outcome from
// the view: label texts, slider values, sprites and the active flags of panels. SetUp shows the
// HUD and runs one frame, so every test starts from a visible HUD whose state panels are still
// off. The state table checks which panels each state changes, and the shooting tests build on the
// same fixture with the boss state already entered. Delayed effects, such as the vignette, need
// frames to be run before they can be seen.
class GamePlayHudTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        view = hud->View();
        // A fatal failure during SetUp makes GoogleTest skip the test body, so the bodies use view
        // without checking it.
        ASSERT_TRUE(view);
        hud->Show();
        Frame();
    }

    static std::string TextOf(const Platform::Ref<Platform::UI::Label>& aLabel) { return aLabel ? aLabel->text() : "<none>"; }
    // Reads the panel's own flag, so a panel under an inactive parent still counts as on. A
    // missing panel counts as off, and the template test is what rules that case out.
    static bool On(const Platform::Ref<Platform::GameObject>& aPanel) { return aPanel && aPanel->activeSelf(); }

    Platform::Vector2 ShootButtonCentre() const {
        return HudFixture::CentreOf(*view->ShootButton->GetComponent<Platform::UI::RectTransform>());
    }

    Platform::Ref<GamePlayView> view;
};

TEST_F(GamePlayHudTest, TheTemplateSetsEveryControl) {
    // One joined condition: a failure tells that some control is unset but not which one.
    EXPECT_TRUE(view->Slider && view->BossHealth && view->TimeUpView && view->Vignette && view->NoThanksButton &&
                view->AddTimeRewardButton && view->LevelText && view->CurrenCount && view->TargetCount && view->TimerText &&
                view->CountItemsText && view->BossHealthPercentsText && view->MovingTextSpawner_ && view->GameView &&
                view->BossView && view->BossPrepare && view->TutorMoveView && view->ShootButton && view->ShootButtonImage &&
                view->BossImage && view->InstantSound_);
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(GamePlayHudTest, AtCreationTheGameBossAndPreparePanelsAreOff) {
    EXPECT_FALSE(On(view->GameView));
    EXPECT_FALSE(On(view->BossView));
    EXPECT_FALSE(On(view->BossPrepare));
    EXPECT_FALSE(On(view->TimeUpView));
    EXPECT_FALSE(On(view->Vignette));
}

TEST_F(GamePlayHudTest, TimerBarLevelAndBossTexts) {
    // The argument is in whole seconds: 75 is one minute and 15 seconds, and both fields are
    // padded to two digits.
    hud->UpdateTimer(75);
    EXPECT_EQ(TextOf(view->TimerText), "01:15");
    hud->UpdateTimer(0);
    EXPECT_EQ(TextOf(view->TimerText), "00:00");
    hud->UpdateTimer(600);
    EXPECT_EQ(TextOf(view->TimerText), "10:00");

    hud->SetMaxValue(12.5f);
    EXPECT_EQ(TextOf(view->TargetCount), "12.5");
    EXPECT_EQ(view->Slider->maxValue(), 12.5f);
    // The label gets a whole number while the slider keeps the fraction.
    hud->SetCurrentValue(2.6f);
    EXPECT_EQ(TextOf(view->CurrenCount), "3");
    EXPECT_EQ(view->Slider->value(), 2.6f);
    // 2.5 reads as 3, so this half goes up; rounding halves to even would give 2.
    hud->SetCurrentValue(2.5f);
    EXPECT_EQ(TextOf(view->CurrenCount), "3");
    hud->SetLevel(4);
    EXPECT_EQ(TextOf(view->LevelText), "LV.4");
    hud->SetItemsCount(17);
    EXPECT_EQ(TextOf(view->CountItemsText), "17");

    // Setting the health fills the bar and writes 100% without decimals, whereas later updates
    // write two decimals: 10 of 40 is 25.00%.
    hud->SetBossHealth(40);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "100%");
    EXPECT_EQ(view->BossHealth->value(), 40.0f);
    hud->UpdateBossHealth(10);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "25.00%");
    EXPECT_EQ(view->BossHealth->value(), 10.0f);
    hud->UpdateBossHealth(40);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "100.00%");
}

TEST_F(GamePlayHudTest, ABossFightWithoutHealthShowsAFinitePercentage) {
    // Dividing -1 by a maximum of 0 would give an infinity, and 2 by -3 about -67%. The text has
    // to stay within 0 and 100 in both cases.
    hud->SetBossHealth(0);
    hud->UpdateBossHealth(-1);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "0.00%");
    hud->SetBossHealth(-3);
    hud->UpdateBossHealth(2);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "100.00%");
    // Text and bar differ here: the text reads full while the slider, whose maximum of -3 lies
    // below its minimum, reads empty.
    EXPECT_EQ(view->BossHealth->normalizedValue(), 0.0f) << "an inverted range shows an empty bar";
}

TEST_F(GamePlayHudTest, TextsFollowTheCurrentCulture) {
    // Switched before the calls that write the texts. Only the separator changes; the number of
    // decimals stays the same.
    Platform::Culture::SetCurrent(Platform::NumberCulture::CommaDecimal());
    hud->SetBossHealth(40);
    hud->UpdateBossHealth(10);
    EXPECT_EQ(TextOf(view->BossHealthPercentsText), "25,00%");
    hud->SetMaxValue(12.5f);
    EXPECT_EQ(TextOf(view->TargetCount), "12,5");
}

TEST_F(GamePlayHudTest, TimerAndMoveHintSwitch) {
    hud->SetTimerVisible(false);
    EXPECT_FALSE(hud->IsTimerVisible());
    hud->SetTimerVisible(true);
    EXPECT_TRUE(hud->IsTimerVisible());
    hud->ShowMoveTutor(true);
    EXPECT_TRUE(hud->IsMoveTutorVisible());
    hud->ShowMoveTutor(false);
    EXPECT_FALSE(hud->IsMoveTutorVisible());
}

// The untimed start of a tutorial level hides the timer label: nothing of the timer (its plate
// included) may be drawn where it stands, and showing it again draws the plate under the digits.
TEST_F(GamePlayHudTest, AHiddenTimerDrawsNothingWhereTheTimerStands) {
    // The game panel is off at creation. The play state turns it on, so that an empty result below
    // comes from hiding the timer.
    hud->SetState(StateEnum::PlayState);
    hud->UpdateTimer(4);
    ASSERT_TRUE(view->TimerText);
    std::array<Platform::Vector3, 4> corners{};
    // Measured once, before the timer is hidden, so both checks look at the same area. Corners 0
    // and 2 are opposite, giving the low and high bounds on each axis.
    view->TimerText->rectTransform().GetWorldCorners(corners);
    auto drawnOverTheTimer = [&] {
        Platform::UI::UiDrawList list;
        Platform::UI::UiPass::Build(list, {1280.0f, 720.0f});
        std::vector<Platform::UI::UiDrawCommand> over;
        for (const auto& command : list.commands) {
            const Platform::Rect& b = command.bounds;
            // Keeps every command whose bounds overlap the timer's area, whichever control it
            // belongs to; bounds that merely touch an edge do not count.
            if (b.x < corners[2].x && b.x + b.width > corners[0].x && b.y < corners[2].y && b.y + b.height > corners[0].y)
                over.push_back(command);
        }
        return over;
    };

    hud->SetTimerVisible(false);
    EXPECT_TRUE(drawnOverTheTimer().empty());

    hud->SetTimerVisible(true);
    const auto shown = drawnOverTheTimer();
    ASSERT_GE(shown.size(), 2u) << "the plate and the digits";
    EXPECT_EQ(shown.front().color, view->TimerText->GetComponent<Platform::UI::Image>()->color()) << "the plate is drawn first";
    EXPECT_EQ(shown.back().color, view->TimerText->color()) << "the digits are drawn over it";
}

struct StateCase {
    const char* name;
    StateEnum state;
    // Active flags expected after the state is entered, given that the game and prepare panels
    // were on beforehand.
    bool game, timeUp, boss, prepare;
    int restarts;
};

class HudStateTable : public GamePlayHudTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(HudStateTable, PanelsPerState) {
    // From the prepare panel with the game panel up, as after a decline.
    GamePlayView::SetPanel(view->GameView, true);
    GamePlayView::SetPanel(view->BossPrepare, true);
    const StateCase& c = GetParam();
    hud->SetState(c.state);
    EXPECT_EQ(On(view->GameView), c.game);
    EXPECT_EQ(On(view->TimeUpView), c.timeUp);
    EXPECT_EQ(On(view->BossView), c.boss);
    EXPECT_EQ(On(view->BossPrepare), c.prepare);
    EXPECT_EQ(view->Restarts(), c.restarts);
}

// The Lobby and Failed rows equal the starting panels, so those states leave them alone. Play
// switches the prepare panel off, TimeUp swaps the game panel for the offer, and Boss adds its own
// panel and counts one restart.
INSTANTIATE_TEST_SUITE_P(States, HudStateTable,
                         ::testing::Values(StateCase{"Play", StateEnum::PlayState, true, false, false, false, 0},
                                           StateCase{"TimeUp", StateEnum::TimeUpState, false, true, false, true, 0},
                                           StateCase{"Boss", StateEnum::BossState, true, false, true, true, 1},
                                           StateCase{"Lobby", StateEnum::LobbyState, true, false, false, true, 0},
                                           StateCase{"Failed", StateEnum::FailedState, true, false, false, true, 0}),
                         [](const ::testing::TestParamInfo<StateCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(GamePlayHudTest, WithoutAReadyAdTheAddTimeButtonStaysOffForTheWholeOffer) {
    hud->SetState(StateEnum::TimeUpState);
    EXPECT_FALSE(view->AddTimeRewardButton->interactable());
    // Checked again after 64 frames, because a later update could still enable a button that
    // merely starts disabled.
    Frames(64);
    EXPECT_FALSE(view->AddTimeRewardButton->interactable());
}

TEST_F(GamePlayHudTest, TheDeclineButtonMovesToThePreparePanelAndRunsTheActionOnce) {
    int declined = 0;
    hud->SetBossBattleAction([&] { ++declined; });
    hud->SetState(StateEnum::TimeUpState);
    const auto button = view->NoThanksButton->GetComponent<Platform::UI::RectTransform>();
    // Measured while the offer is up and used again for the second decline.
    const Platform::Vector2 at = HudFixture::CentreOf(*button);
    Down(at);
    Up(at);
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(On(view->TimeUpView));
    EXPECT_TRUE(On(view->BossPrepare));
    // A second decline finds no action.
    hud->SetState(StateEnum::TimeUpState);
    Down(at);
    Up(at);
    EXPECT_EQ(declined, 1);
}

class ShootTest : public GamePlayHudTest {
protected:
    void SetUp() override {
        GamePlayHudTest::SetUp();
        hud->OnShootEvent.Add([this] { ++shots; });
        // The sprites stay empty because the tests compare references, not pictures; they must be
        // two separate objects to be told apart.
        press = Platform::Ref<Platform::UI::Sprite>(std::make_shared<Platform::UI::Sprite>());
        normal = Platform::Ref<Platform::UI::Sprite>(std::make_shared<Platform::UI::Sprite>());
        view->PressSprite = press;
        view->NormalSprite = normal;
        view->ShootButtonImage->setSprite(normal);
        // Comes last, since the boss panel is off at creation and the tests that follow press the
        // shoot button.
        hud->SetState(StateEnum::BossState);
    }

    int shots = 0;
    Platform::Ref<Platform::UI::Sprite> press;
    Platform::Ref<Platform::UI::Sprite> normal;
};

TEST_F(ShootTest, HoldingShowsThePressedPictureUntilTheRelease) {
    Down(ShootButtonCentre());
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(hud->ShootHold());
    // Holding for three more frames must add no shots: the event follows the press, and the count
    // is still 1 at the end.
    Frames(3);
    EXPECT_TRUE(hud->ShootHold());
    EXPECT_EQ(view->ShootButtonImage->sprite(), press);
    Up(ShootButtonCentre());
    EXPECT_FALSE(hud->ShootHold());
    // The hold ends with the release itself, while the picture is read after one more frame.
    Frame();
    EXPECT_EQ(view->ShootButtonImage->sprite(), normal);
    EXPECT_EQ(shots, 1);
}

TEST_F(ShootTest, APressAndReleaseWithinOneFrameShootsOnceAndKeepsTheNormalPicture) {
    Down(ShootButtonCentre());
    Up(ShootButtonCentre());
    Frame();
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(hud->ShootHold());
    EXPECT_EQ(view->ShootButtonImage->sprite(), normal);
}

TEST_F(ShootTest, HidingAndShowingKeepsOneHandlerOfEachKind) {
    // SetUp has already shown the HUD once, so handlers added on each Show and not removed would
    // number four here, and one press would count four shots.
    for (int i = 0; i < 3; ++i) {
        hud->Hide();
        hud->Show();
    }
    EXPECT_EQ(view->ShootButton->onClick().listenerCount(), 1u);
    EXPECT_EQ(view->ShootButton->onUp().listenerCount(), 1u);
    Down(ShootButtonCentre());
    EXPECT_EQ(shots, 1);
}

TEST_F(ShootTest, AFingerSlidingOffTheButtonStillLetsGo) {
    Down(ShootButtonCentre());
    // The finger leaves before it lifts. Unless the button that took the press still hears the
    // release, the hold would stay on.
    Move({100.0f, 600.0f});
    Up({100.0f, 600.0f});
    EXPECT_FALSE(hud->ShootHold());
}

TEST_F(ShootTest, TheFinishAndFailureResetTheHold) {
    Down(ShootButtonCentre());
    // No release is sent, so the reset alone has to end the hold while the finger is still down.
    hud->ResetShootHold();
    EXPECT_FALSE(hud->ShootHold());
}

TEST_F(GamePlayHudTest, TheVignetteShowsAfterOneSecondForHalfASecondThenTheHudHides) {
    // 0.125 s frames: the delayed calls count down once per frame.
    hud->SetFailedState();
    int on = -1, off = -1;
    // Eight steps of 0.125 s make 1 s and twelve make 1.5 s, and 0.125 is exact in binary, so no
    // rounding shifts a step. The limit of 16 steps ends the loop if the vignette never changes,
    // leaving -1 in on or off.
    for (int step = 1; step <= 16 && off < 0; ++step) {
        Frame(0.125f);
        if (on < 0 && On(view->Vignette)) on = step;
        if (on >= 0 && !On(view->Vignette)) off = step;
    }
    EXPECT_EQ(on, 8);
    EXPECT_EQ(off, 12);
    EXPECT_FALSE(hud->IsVisible());
}

TEST_F(GamePlayHudTest, EachLevelLoadHidesTheHud) {
    // Raises the event directly, without loading a level. SetUp left the HUD visible, so the check
    // sees a real change.
    levelManager->EventFinishLoading();
    EXPECT_FALSE(hud->IsVisible());
}

} // namespace
