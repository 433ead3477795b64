// The settings screen, opened from the lobby: the version label, the switches shown and stored,
// the extra-coins button and the way back to the lobby.
#include "EconomyFixture.h"

#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"
#include "Scripts/UI/Views/SettingsView/SettingsView.h"

#include <glm/geometric.hpp>

namespace {

using namespace EconomyKit;

// Starts each test in the lobby with 0 coins and counts how often the lobby announces itself.
// Buttons are clicked through the views' own events, so these tests cover the controllers and the
// store without pointer input.
class SettingsScreenTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        StartInLobby(Record(kFirstTimedLevel, 0));
        settings = Menu()->Get<Zumbrat::SettingsViewController>();
        // Subscribed after the first lobby is up, so that first showing is not counted and
        // lobbyShows starts from 0.
        lobby->OnShow.Add([this] { ++lobbyShows; });
    }
    void Open() { lobby->View()->SettingsShowButton.Click(); }
    Zumbrat::SettingsCheckBox& Sound() const { return *settings->View()->CheckBoxes.at(0); }
    static float Distance(const Platform::UI::RectTransform& aA, const Platform::UI::RectTransform& aB) {
        return glm::length(aA.position() - aB.position());
    }
    // The value the store holds for a switch, read afresh.
    static bool StoredSound() {
        Zumbrat::SaveBoxLoader::Reset();
        return Zumbrat::SaveBoxLoader::Load().enableSounds;
    }
    std::shared_ptr<Zumbrat::SettingsViewController> settings;
    int lobbyShows = 0;
};

// Opening must not raise the lobby's OnShow, while closing raises it exactly once. Subscribers
// would otherwise run their lobby work when the player is leaving it, or twice on the way back.
TEST_F(SettingsScreenTest, OpeningHidesTheLobbyWithoutItsOnShowAndShowsTheVersion) {
    Open();
    EXPECT_FALSE(lobby->IsVisible());
    EXPECT_TRUE(settings->IsVisible());
    EXPECT_EQ(lobbyShows, 0);
    EXPECT_EQ(settings->View()->VersionTest, "Version " + Game()->Version);
    settings->View()->CloseButton.Click();
    EXPECT_FALSE(settings->IsVisible());
    EXPECT_TRUE(lobby->IsVisible());
    EXPECT_EQ(lobbyShows, 1);
}

struct StoredCase {
    bool enabled;
};

class SettingsSwitchTest : public SettingsScreenTest, public ::testing::WithParamInterface<StoredCase> {};

// Runs once for a stored on and once for a stored off. Opening has to place the switch without
// acting as a press, since a press would turn the stored value over.
TEST_P(SettingsSwitchTest, OpeningMovesEachSwitchToItsStoredStateAndKeepsTheStoredValue) {
    Zumbrat::SaveBox& box = Zumbrat::SaveBoxLoader::Load();
    box.enableSounds = GetParam().enabled;
    // Written before the screen opens, because the switches take their state from the store at
    // that point.
    Zumbrat::SaveBoxLoader::Write(box);
    Open();
    Frames(20); // past the 0.25 s of the tweens
    auto& sound = Sound();
    EXPECT_EQ(sound.IsActive(), GetParam().enabled);
    const auto& point = GetParam().enabled ? sound.RightPoint : sound.LeftPoint;
    EXPECT_NEAR(Distance(*sound.Tumbler, *point), 0.0f, 1e-4f);
    // A switch that is on shows plain white; one that is off takes the colour set on the control
    // itself.
    const Platform::Color expected = GetParam().enabled ? Platform::Color{1.0f, 1.0f, 1.0f, 1.0f} : sound.NotActiveColor;
    EXPECT_FLOAT_EQ(sound.BG.r, expected.r);
    EXPECT_FLOAT_EQ(sound.BG.a, expected.a);
    EXPECT_EQ(StoredSound(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Stored, SettingsSwitchTest, ::testing::Values(StoredCase{true}, StoredCase{false}));

// Two presses take the switch from on to off and back to on. The second comes while the first
// tween is still running, so that tween has to stop or it would drag the tumbler to the left after
// the switch is on again.
TEST_F(SettingsScreenTest, TwoQuickTapsEndInTheSecondTapsStateStoredAndRestoredOnTheNextOpening) {
    Open();
    Frames(20);
    auto& sound = Sound();
    ASSERT_TRUE(sound.IsActive());
    sound.Button.Click();
    Frames(3); // within the 0.25 s
    sound.Button.Click();
    Frames(20);
    EXPECT_TRUE(sound.IsActive());
    EXPECT_NEAR(Distance(*sound.Tumbler, *sound.RightPoint), 0.0f, 1e-4f) << "the first tween was killed";
    EXPECT_TRUE(StoredSound());

    // The third press leaves the switch off, which differs from the state the test began in, so
    // the next opening can only show it by restoring the stored value.
    sound.Button.Click();
    Frames(20);
    EXPECT_FALSE(StoredSound());
    settings->View()->CloseButton.Click();
    Open();
    Frames(20);
    EXPECT_FALSE(Sound().IsActive()) << "restored from the store";
    EXPECT_NEAR(Distance(*Sound().Tumbler, *Sound().LeftPoint), 0.0f, 1e-4f);
}

// From a balance of 0, one press must give 2000 in three places: the wallet, the counter on screen
// and the stored record, which shows that the coins are saved at once.
TEST_F(SettingsScreenTest, TheExtraCoinsButtonAddsTwoThousandToTheBalanceAndTheCounter) {
    Open();
    settings->View()->CheatMoneyButton.Click();
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(CounterShows(), 2000);
    EXPECT_EQ(Stored().Currencies.front().Count, 2000);
}

} // namespace
