// The lobby tutorial on the first timed level: it leaves only the time upgrade usable until it is
// pressed, and never leaves the player without a way to start the level.
#include "EconomyFixture.h"

#include "Platform/Loading/Resources.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"

#include <string>

namespace {

using namespace EconomyKit;

// Every test here seeds a save record, starts the real scene on it and reads the lobby view's
// flags directly, clicking its buttons through code and not by pointer. The lobby must have been
// reached before View() is used, because lobby is filled in by StartInLobby.
class LobbyTutorialTest : public EconomyFixture {
protected:
    Zumbrat::LobbyView& View() const { return *lobby->View(); }
};

// 1000 coins cover the first time upgrade and the last argument marks the lobby tutorial as not
// yet seen, so the tutorial both shows and locks tap-to-play. Pressing the upgrade ends the
// tutorial and gives the other controls back.
TEST_F(LobbyTutorialTest, WithTheTimeUpgradeAffordableOnlyItIsUsableUntilItIsPressed) {
    StartInLobby(Record(kFirstTimedLevel, 1000, 1, 1, 1, false));
    auto& view = View();
    ASSERT_TRUE(view.IsTutorShown());
    EXPECT_TRUE(view.TutorView);
    EXPECT_FALSE(view.TapToPlayButton.active);
    EXPECT_TRUE(view.TimeButton->interactable());

    view.TimeButton->Click();
    EXPECT_EQ(upgrades->CurrentUpgradeData()->TimeLevel, 2) << "the upgrade runs first";
    EXPECT_FALSE(view.IsTutorShown());
    EXPECT_FALSE(view.TutorView);
    EXPECT_TRUE(view.TapToPlayButton.active);
    EXPECT_TRUE(view.ScaleButton->interactable());
    // Counted after the click, so the tutorial's handler must have been removed while its own
    // event was being raised. A third listener would mean it is still attached and would run again
    // on the next purchase.
    const auto listeners = view.TimeButton->onClick.Count();
    EXPECT_EQ(listeners, 2u) << "the tutorial's handler removed itself";

    view.TapToPlayButton.Click();
    EXPECT_EQ(State(), StateEnum::PlayState);
}

// The tutorial is shown here too, but its lock depends on the time button being pressable. With a
// balance of 0 that button is grey, so a locked tap-to-play would leave the lobby with no way on.
TEST_F(LobbyTutorialTest, TapToPlayStaysUsableWhenTheTimeUpgradeCannotBePressed) {
    // A first start straight into a timed level: no coins, no rewarded ad.
    StartInLobby(Record(kFirstTimedLevel, 0, 1, 1, 1, false));
    auto& view = View();
    ASSERT_TRUE(view.IsTutorShown());
    EXPECT_FALSE(view.TimeButton->interactable());
    EXPECT_TRUE(view.TapToPlayButton.active);
    view.TapToPlayButton.Click();
    EXPECT_EQ(State(), StateEnum::PlayState);
}

TEST_F(LobbyTutorialTest, TheLockIsTakenBackWhenARefreshMakesTheTimeUpgradeUnaffordable) {
    StartInLobby(Record(kFirstTimedLevel, 1000, 1, 1, 1, false));
    auto& view = View();
    ASSERT_FALSE(view.TapToPlayButton.active);
    // SetCoins changes the saved balance and the counter only. The buttons and the tutorial's lock
    // follow at UpdatePrices, so each change of balance needs that call before the flags are read.
    SetCoins(0);
    wallet->UpdatePrices();
    EXPECT_TRUE(view.TapToPlayButton.active);
    SetCoins(1000);
    wallet->UpdatePrices();
    EXPECT_FALSE(view.TapToPlayButton.active);
}

TEST_F(LobbyTutorialTest, TheShippedFirstLevelIsATutorialWhosePayoutBuysTheFirstTimeUpgrade) {
    const auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset");
    ASSERT_TRUE(preset);
    ASSERT_GE(preset->levels.size(), 3u);
    // Shipped level tables, by scene name.
    const auto prices = [&](std::size_t aIndex) {
        return Platform::Resources::Load<Zumbrat::PriceConfig>("Zumbrat/Levels/" + preset->levels[aIndex].sceneName + "_Prices");
    };
    StartInLobby(Record(kTutorialLevel, 0, 1, 1, 1, false));
    ASSERT_TRUE(provider->LevelComponent()->TutorLevel);
    const auto first = prices(0);
    const auto second = prices(1);
    ASSERT_TRUE(first && second);
    // A tutorial level is won at size 10 or more (its countdown starts there).
    constexpr int kTutorialEndSize = 10;
    // Stays 0 when the table has no row for size 10, and the last expectation then fails, since 0
    // cannot exceed a price of 0 or more.
    int payout = 0;
    for (const auto& row : first->Prices)
        if (row.Level == kTutorialEndSize) payout = row.CountForLevel;
    ASSERT_FALSE(second->Prices.empty());
    EXPECT_GT(payout, second->Prices.front().CostTime) << "the first timed lobby can buy time";
}

TEST_F(LobbyTutorialTest, TapToPlayEntersThePlayStateBeforeItsSubscribersRun) {
    StartInLobby(Record(kFirstTimedLevel, 0));
    // Starts as Empty so that a subscriber that never ran also fails the test. The handler
    // captures this local by reference, so the click has to happen inside this test.
    StateEnum seen = StateEnum::Empty;
    lobby->OnTapToStartClicked.Add([&] { seen = State(); });
    View().TapToPlayButton.Click();
    EXPECT_EQ(seen, StateEnum::PlayState);
    EXPECT_FALSE(lobby->IsVisible());
}

// The value is split by 60 into minutes and seconds: 90 gives 1 and 30, 6000 gives 100 and 0, and
// the minutes may outgrow two digits. For -61 both parts are -1, and the sign comes on top of the
// two padded digits.
TEST(LobbyTimeText, MinutesAndSecondsAreAtLeastTwoDigitsEach) {
    EXPECT_EQ(Zumbrat::LobbyView::FormatTime(90), "01:30");
    EXPECT_EQ(Zumbrat::LobbyView::FormatTime(0), "00:00");
    EXPECT_EQ(Zumbrat::LobbyView::FormatTime(600), "10:00");
    EXPECT_EQ(Zumbrat::LobbyView::FormatTime(6000), "100:00");
    EXPECT_EQ(Zumbrat::LobbyView::FormatTime(-61), "-01:-01");
}

} // namespace
