// The lobby, complete, wallet and settings screens from their shipped templates in the running
// game: every view finds its canvas controls, what the controllers set is what the labels, images
// and blocks show (and what the recording renderer draws), and pointer clicks on the real buttons
// buy upgrades, start play, open and use the settings and take the complete screen on.
#include "EconomyFixture.h"

#include "Platform/UI/Button.h"
#include "Support/MachineSkip.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RecordingUiRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiPass.h"
#include "Platform/Render/FontAtlas.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"
#include "Scripts/UI/Views/SettingsView/SettingsView.h"
#include "Scripts/UI/Views/WalletView/CoinsView.h"
#include "Scripts/UI/Views/WalletView/WalletView.h"

#include <array>
#include <limits>
#include <string>

namespace {

using namespace EconomyKit;
using Platform::UI::RectTransform;

// Runs the lobby with a recording renderer in place of a drawing one, so a test can compare three
// things: the controller's values, the canvas controls' state and the names of what was drawn.
// Input goes through the event system at screen positions, so what covers a control matters as it
// does in play.
class ScreenControlsTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Installed before any scene is loaded, with a fixed 1280 by 720 screen. The fixed tap
        // positions used below rely on that size.
        Platform::UI::UiPass::Install(recorder, [] { return glm::ivec2(1280, 720); });
    }
    void TearDown() override {
        // Taken out before the base tears the game down and before the recorder member is
        // destroyed, so the UI pass is never left holding a dead renderer.
        Platform::UI::UiPass::Uninstall();
        EconomyFixture::TearDown();
    }

    // A press and release of the primary button at the centre of aRect, as a finger's tap.
    static void Tap(const RectTransform& aRect) { TapAt(CentreOf(aRect)); }
    // The queue is processed after the press and again after the release, so the whole click has
    // taken effect when this returns, without running a frame. Tweens and timers started by the
    // click still need Frames or RunUntil.
    static void TapAt(Platform::Vector2 aAt) {
        Platform::UI::EventSystem::PointerDown(0, aAt, Platform::UI::PointerButton::Left);
        Platform::UI::EventSystem::ProcessQueued();
        Platform::UI::EventSystem::PointerUp(0, aAt, Platform::UI::PointerButton::Left);
        Platform::UI::EventSystem::ProcessQueued();
    }
    // The control and its RectTransform are dereferenced unchecked, so the control must exist and
    // sit on a canvas object.
    template <class C>
    static const RectTransform& RectOf(const Platform::Ref<C>& aControl) {
        return *aControl->gameObject().template GetComponent<RectTransform>();
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre wherever the pivot
    // is. Corners at (100, 40) and (300, 80) give (200, 60).
    static Platform::Vector2 CentreOf(const RectTransform& aRect) {
        std::array<Platform::Vector3, 4> corners{};
        aRect.GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A missing label yields a text that no screen shows, so a comparison fails with a readable
    // message and no null is dereferenced.
    static std::string TextOf(const Platform::Ref<Platform::UI::Label>& aLabel) { return aLabel ? aLabel->text() : "<none>"; }
    bool Drawn(std::string_view aName) const { return recorder.IndexOf(aName) >= 0; }

    Zumbrat::LobbyView& Lobby() const { return *lobby->View(); }
    // The wallet view hands out its counter by a more general type; the cast gives access to the
    // flying coins and the label. The first test asserts that the result is not null.
    Platform::Ref<Zumbrat::CoinsView> Counter() const {
        return Platform::RefCast<Zumbrat::CoinsView>(walletView->CounterOf(Zumbrat::Currency::Coins));
    }

    // Must outlive the installed UI pass, which is why TearDown uninstalls it while this member
    // still exists.
    Platform::UI::RecordingUiRenderer recorder;
};

// Checks that each view resolved its references from the shipped templates, so a renamed or
// removed canvas object shows up here by name and not as a null in a later test. Pointers and list
// sizes are asserted, not just expected, where the following lines go on to use them.
TEST_F(ScreenControlsTest, EveryScreenFindsItsCanvasControls) {
    StartInLobby(Record(kFirstTimedLevel, 0));
    const auto& view = Lobby();
    EXPECT_TRUE(view.TimerLabel && view.LevelTitle && view.TapToPlayObject && view.SettingsShowControl && view.TutorObject &&
                view.InstantSound_);
    for (const auto& button : {view.ScaleButton, view.TimeButton, view.ExperienceButton}) {
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->LevelLabel && button->PriceLabel && button->Control && button->GreyIconImage &&
                    button->BGCoinsImage && button->BGFreeImage && button->BGNotReadyImage && button->CoinsBlockObject &&
                    button->FreeBlockObject && button->ADNotReadyBlockObject)
            << button->gameObject().name();
    }
    const auto& done = *complete->View();
    EXPECT_TRUE(done.NextLevelControl && done.RewardControl && done.CoinsRewardLabel && done.CoinsDoubleRewardText &&
                done.InstantSound_);
    ASSERT_TRUE(done.Roller);
    EXPECT_TRUE(done.Roller->ValueLabel && done.Roller->pivot);
    EXPECT_EQ(done.Roller->factors.size(), 3u);

    ASSERT_EQ(walletView->View()->CurrencyViews.size(), 1u);
    const auto counter = Counter();
    ASSERT_TRUE(counter) << "the coins counter animates";
    EXPECT_TRUE(counter->CurrencyLabel && counter->CurrencyIcon && counter->InstantSound_);
    EXPECT_EQ(counter->Coins.size(), 8u);

    const auto& settings = *Menu()->Get<Zumbrat::SettingsViewController>()->View();
    EXPECT_TRUE(settings.CloseControl && settings.VersionLabel && settings.CheatMoneyControl);
    ASSERT_EQ(settings.CheckBoxes.size(), 2u);
    for (const auto& box : settings.CheckBoxes) {
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->ButtonControl && box->BGImage && box->Tumbler && box->LeftPoint && box->RightPoint);
    }
    // A lookup that fails with a logged error would otherwise go unnoticed if its reference is not
    // listed above.
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

// Compares each label and image with the field the controller sets, then asks the recorder whether
// the part was really drawn. Both are needed: a label can hold the right text while its object is
// hidden. The record's 60 coins, size level 2 and level index 1 appear as "60", "LV. 2" and "LEVEL
// 2".
TEST_F(ScreenControlsTest, TheLobbyShowsAndDrawsItsLevelTimeUpgradesAndCoins) {
    if (Platform::FontAtlas::FindDefaultFont().empty()) MACHINE_SKIP() << Platform::FontAtlas::MissingFontMessage();
    StartInLobby(Record(kFirstTimedLevel, 60, 2, 1, 1));
    // The recorder knows only what a frame has drawn, so frames must run before Drawn is asked.
    Frames(2);
    const auto& view = Lobby();
    EXPECT_EQ(TextOf(view.LevelTitle), "LEVEL 2");
    EXPECT_EQ(TextOf(view.TimerLabel), view.TimerText);
    EXPECT_EQ(TextOf(Counter()->CurrencyLabel), "60");
    for (const auto& button : {view.ScaleButton, view.TimeButton, view.ExperienceButton}) {
        EXPECT_EQ(TextOf(button->LevelLabel), button->LevelTextBox);
        EXPECT_EQ(TextOf(button->PriceLabel), button->PriceTextBox);
        // The look's parts follow its flags.
        EXPECT_EQ(button->BGCoinsImage->enabled(), button->BGCoins);
        EXPECT_EQ(button->BGNotReadyImage->enabled(), button->BGNotReady);
        EXPECT_EQ(button->GreyIconImage->enabled(), button->GreyIcon);
        EXPECT_EQ(button->CoinsBlockObject->activeSelf(), button->CoinsBlock);
        EXPECT_EQ(button->ADNotReadyBlockObject->activeSelf(), button->ADNotReadyBlock);
        EXPECT_EQ(button->Control->interactable(), button->interactable());
    }
    EXPECT_EQ(TextOf(view.ScaleButton->LevelLabel), "LV. 2");
    for (const char* part : {"LevelTitle", "TimerText", "SettingsShowButton", "PriceTextBox", "LevelTextBox", "Icon",
                             "CurrencyTextBox", "CurrencyIcon", "Text"}) {
        EXPECT_TRUE(Drawn(part)) << part;
    }
    EXPECT_FALSE(Drawn("Hand")) << "the tutorial was seen";
    EXPECT_FALSE(Drawn("NextLevelButton")) << "the complete screen is hidden";
}

// The title shows the index plus one. For the largest int, 2147483647, that is 2147483648, which
// does not fit a 32-bit int, so the sum has to be made in a wider type. The start must also reach
// the lobby with an index far beyond the shipped levels.
TEST_F(ScreenControlsTest, TheLobbyTitleNumbersTheLargestSavedIndexWithoutOverflowing) {
    StartInLobby(Record(std::numeric_limits<int>::max(), 0));
    EXPECT_EQ(TextOf(Lobby().LevelTitle), "LEVEL 2147483648");
}

TEST_F(ScreenControlsTest, ATapOnAnAffordableUpgradeBuysItAndATapOnAGreyOneNeitherBuysNorStartsPlay) {
    StartInLobby(Record(kFirstTimedLevel, 1000));
    Frames(1);
    auto& view = Lobby();
    // A reference into the loaded price table; the first row holds the price of the first
    // purchase.
    const auto& row = Prices().Prices.front();
    ASSERT_TRUE(view.TimeButton->interactable());
    Tap(RectOf(view.TimeButton->Control));
    EXPECT_EQ(Coins(), 1000 - row.CostTime);
    EXPECT_EQ(TextOf(view.TimeButton->LevelLabel), "LV. 2");
    EXPECT_EQ(timer->LevelTime(), 32);
    EXPECT_EQ(State(), StateEnum::LobbyState) << "the tap stayed on the button";

    // SetCoins leaves the buttons as they were, still affordable from the earlier balance. Showing
    // the lobby again refreshes them, and the size button turns grey.
    SetCoins(0);
    lobby->Show();
    Frames(20); // past the click effect
    ASSERT_FALSE(view.ScaleButton->interactable());
    EXPECT_TRUE(view.ScaleButton->BGNotReadyImage->enabled());
    Tap(RectOf(view.ScaleButton->Control));
    // The record was seeded with size level 1, so an unchanged 1 in the store proves that no
    // purchase was made or saved.
    EXPECT_EQ(Stored().Upgrades.front().SizeLevel, 1);
    // A grey button must still catch the tap. If it let the tap through, tap-to-play behind it
    // would start the level.
    EXPECT_EQ(State(), StateEnum::LobbyState);
}

TEST_F(ScreenControlsTest, ATapAwayFromTheButtonsStartsPlay) {
    StartInLobby(Record(kFirstTimedLevel, 0));
    Frames(1);
    // Halfway across the 1280 wide screen and 60 off its vertical middle, a spot with no upgrade
    // or settings button over it.
    TapAt({640.0f, 420.0f});
    EXPECT_EQ(State(), StateEnum::PlayState);
    EXPECT_FALSE(lobby->IsVisible());
}

TEST_F(ScreenControlsTest, TheTutorialPutsTapToPlayAwayAndShowsTheHandUntilTheTimeButtonIsTapped) {
    StartInLobby(Record(kFirstTimedLevel, 1000, 1, 1, 1, false));
    Frames(15); // past the tutorial's 0.15 s
    auto& view = Lobby();
    ASSERT_TRUE(view.IsTutorShown());
    EXPECT_TRUE(view.TutorObject->activeSelf());
    EXPECT_FALSE(view.TapToPlayObject->activeSelf());
    // The same spot starts play in the test above, so staying in the lobby shows that the tutorial
    // has put the tap-to-play object away and not that the tap missed.
    TapAt({640.0f, 420.0f});
    EXPECT_EQ(State(), StateEnum::LobbyState) << "tap-to-play is away";
    Tap(RectOf(view.TimeButton->Control));
    EXPECT_FALSE(view.TutorObject->activeSelf());
    EXPECT_TRUE(view.TapToPlayObject->activeSelf());
    EXPECT_EQ(Stored().Upgrades.front().TimeLevel, 2);
}

// Walks through the settings screen in one session, so the steps depend on each other: the lobby
// is hidden until the last tap, and each frame run lets the previous tap's effects and tweens end
// before the next position is read.
TEST_F(ScreenControlsTest, TheSettingsOpenSwitchPayAndCloseByTaps) {
    StartInLobby(Record(kFirstTimedLevel, 0));
    const auto settings = Menu()->Get<Zumbrat::SettingsViewController>();
    Frames(10); // the settings button is wired 0.1 s after the lobby is made
    Tap(RectOf(Lobby().SettingsShowControl));
    ASSERT_TRUE(settings->IsVisible());
    EXPECT_FALSE(lobby->IsVisible());
    Frames(20);
    auto& view = *settings->View();
    EXPECT_EQ(TextOf(view.VersionLabel), "Version " + Game()->Version);

    auto& sound = *view.CheckBoxes.at(0);
    // Read before the tap, so the test holds whichever state the switch starts in.
    const bool before = sound.IsActive();
    Tap(RectOf(sound.ButtonControl));
    Frames(20);
    EXPECT_EQ(sound.IsActive(), !before);
    // Without the reset, Load could answer from the box held in memory and say nothing about what
    // was stored.
    Zumbrat::SaveBoxLoader::Reset();
    EXPECT_EQ(Zumbrat::SaveBoxLoader::Load().enableSounds, !before);
    EXPECT_EQ(sound.BGImage->color().r, sound.BG.r);
    // The switch has turned over, so the tumbler belongs on the side opposite to its old state:
    // left if it was on, right if it was off. Only x is compared, as it slides sideways.
    EXPECT_NEAR(CentreOf(*sound.Tumbler).x, CentreOf(before ? *sound.LeftPoint : *sound.RightPoint).x, 1e-3f);

    Tap(RectOf(view.CheatMoneyControl));
    // The record began with 0 coins, so the balance equals the 2000 the button adds. The label is
    // checked as well because the counter is updated apart from the saved balance.
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(TextOf(Counter()->CurrencyLabel), "2000");

    Tap(RectOf(view.CloseControl));
    EXPECT_FALSE(settings->IsVisible());
    EXPECT_TRUE(lobby->IsVisible());
}

TEST_F(ScreenControlsTest, TheCompleteScreenShowsTheRewardAndItsNextButtonFliesTheCoinsIn) {
    StartInLobby(Record(kFirstTimedLevel, 5));
    // The creature's size when the level ends has to be set before Show, after which the reward is
    // read from the controller.
    provider->Player()->PickItemCollector->LastSize = 3;
    complete->SetLevelComlete(true);
    complete->Show();
    Frames(2);
    const auto& view = *complete->View();
    const int reward = complete->CoinsForLevel;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(TextOf(view.CoinsRewardLabel), std::to_string(reward));
    EXPECT_EQ(TextOf(view.Roller->ValueLabel), view.Roller->LblValue);
    EXPECT_EQ(view.Roller->LblValue.front(), '+');
    EXPECT_TRUE(view.NextLevelControl->gameObject().activeSelf());
    EXPECT_FALSE(view.RewardControl->interactable()) << "no rewarded ad is ready";

    // The next button hides at once, which keeps a second tap from paying twice. The wallet is
    // credited only when the flying coins arrive, so the balance has to be waited for: 5 saved
    // coins plus the reward.
    Tap(RectOf(view.NextLevelControl));
    EXPECT_FALSE(view.NextLevelControl->gameObject().activeSelf());
    const auto counter = Counter();
    EXPECT_TRUE(counter->Coins.front()->gameObject().activeSelf()) << "the coins fly";
    ASSERT_TRUE(RunUntil([&] { return Coins() == 5 + reward; }, 200));
    EXPECT_EQ(TextOf(counter->CurrencyLabel), std::to_string(5 + reward));
    // The coin objects are switched off again after landing, ready to be reused by the next
    // payout.
    for (const auto& coin : counter->Coins) EXPECT_FALSE(coin->gameObject().activeSelf()) << "every coin landed";
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
    // The win moves the saved index on by one, from 1 to 2, by the time the next lobby is reached.
    EXPECT_EQ(saver->SaveData().CurrentLevelIndex, kFirstTimedLevel + 1);
}

} // namespace
