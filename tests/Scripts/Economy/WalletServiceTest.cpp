// The wallet: the lobby's prices and looks, purchases in the order the lobby's subscribers run,
// the level reward, the extra-coins button, and balances that cannot overflow.
#include "EconomyFixture.h"

#include "Scripts/UI/Views/LobbyView/UpgradeButton.h"

#include <limits>
#include <string>

namespace {

using namespace EconomyKit;

// Every test starts in the lobby of the first timed level with 0 coins. Tests then set a balance,
// edit rows of the live price table, and call UpdatePrices so that the buttons show the new values
// before anything is bought.
class WalletServiceTest : public EconomyFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, as StartInLobby builds on what it prepares.
        EconomyFixture::SetUp();
        StartInLobby(Record(kFirstTimedLevel, 0));
    }
    Zumbrat::UpgradeButton& SizeButton() const { return *lobby->View()->ScaleButton; }
    Zumbrat::UpgradeButton& TimeButton() const { return *lobby->View()->TimeButton; }
};

// One balance against one price. Without a row the price is ignored, because the table is emptied.
struct PriceCase {
    int balance;
    int price;
    bool hasRow;
    bool coinsLook;
    const char* text;
};

class WalletPriceStateTest : public WalletServiceTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(WalletPriceStateTest, TheCoinsLookNeedsAPriceOfOneOrMoreAndABalanceAboveIt) {
    const PriceCase c = GetParam();
    SetCoins(c.balance);
    // A reference, not a copy: the wallet has to see the edited rows.
    auto& rows = Prices().Prices;
    if (c.hasRow) {
        rows.front().CostSize = c.price;
    } else {
        // With no rows left, even level 1 has no price, and the button shows MAX.
        rows.clear();
    }
    wallet->UpdatePrices();
    const auto& button = SizeButton();
    // Text and look are decided separately. With 5 coins against a price of 5 the text is still
    // "5", but the coins look is refused because the balance must be strictly greater. A price of
    // 0 is refused too, whatever the balance.
    EXPECT_EQ(button.PriceTextBox, c.text);
    EXPECT_EQ(button.CoinsBlock, c.coinsLook);
    EXPECT_EQ(button.IsFreeState(), !c.coinsLook);
    // No rewarded ad is ever ready: a button the coins do not cover cannot be clicked.
    EXPECT_EQ(button.interactable(), c.coinsLook);
    EXPECT_EQ(button.ADNotReadyBlock, !c.coinsLook);
    EXPECT_EQ(button.GreyIcon, !c.coinsLook);
}

INSTANTIATE_TEST_SUITE_P(Table, WalletPriceStateTest,
                         ::testing::Values(PriceCase{10, 5, true, true, "5"}, PriceCase{5, 5, true, false, "5"},
                                           PriceCase{10, 0, true, false, "0"}, PriceCase{10, 5, false, false, "MAX"},
                                           PriceCase{0, 45, true, false, "45"}));

TEST_F(WalletServiceTest, APurchaseRaisesTheLevelFirstThenTakesTheOldLevelsPriceAndShowsTheNewOnes) {
    auto& rows = Prices().Prices;
    // Row 0 is the price for leaving level 1 and row 1 the price for leaving level 2. Different
    // values show which of them was charged.
    rows[0].CostSize = 30;
    rows[1].CostSize = 50;
    SetCoins(100);
    wallet->UpdatePrices();
    ASSERT_TRUE(SizeButton().interactable());
    // Held by reference, so the checks after the click read the live component.
    const auto& scale = *provider->Player()->ScaleComponent;
    ASSERT_FALSE(scale.Scale);

    // The whole purchase runs inside this call. No frame passes before the checks below.
    SizeButton().Click();

    // Progress requested one smooth growth, the upgrade raised the level, then the wallet took
    // the price of level 1 (the one the button showed) and priced level 2.
    EXPECT_TRUE(scale.Scale);
    EXPECT_FALSE(scale.ScaleFast);
    EXPECT_EQ(upgrades->CurrentUpgradeData()->SizeLevel, 2);
    // 100 - 30 = 70. Charging the new level's price would have left 50.
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(CounterShows(), 70);
    EXPECT_EQ(SizeButton().PriceTextBox, "50");
    EXPECT_EQ(SizeButton().LevelTextBox, "LV. 2");
    EXPECT_TRUE(SizeButton().CoinsBlock) << "70 > 50";
    // Affordable again: the button is interactable at once, inside the click.
    EXPECT_TRUE(SizeButton().interactable());
    const auto stored = Stored();
    EXPECT_EQ(stored.Currencies.front().Count, 70);
    EXPECT_EQ(stored.Upgrades.front().SizeLevel, 2);
    // The event carries the level reached, not the one left, so it is sent after the raise.
    EXPECT_EQ(Tracked().back(), "ButtonUpgrade:scale2");
}

// 40 coins buy level 2 for 30 and leave 10, less than the 50 asked for level 3.
TEST_F(WalletServiceTest, APurchaseThatLeavesTheUpgradeUnaffordableLocksItsButtonUntilTheClickEffectEnds) {
    auto& rows = Prices().Prices;
    rows[0].CostTime = 30;
    rows[1].CostTime = 50;
    SetCoins(40);
    wallet->UpdatePrices();
    const int before = timer->LevelTime();

    TimeButton().Click();
    EXPECT_EQ(Coins(), 10);
    // Compared with the value before the click, so the test depends on the step of two seconds and
    // not on the level's base time.
    EXPECT_EQ(timer->LevelTime(), before + 2);
    EXPECT_TRUE(TimeButton().ADNotReadyBlock);
    EXPECT_FALSE(TimeButton().interactable());
    // The click effect ends 0.2 s later and makes the button interactable again.
    Frames(14);
    EXPECT_TRUE(TimeButton().interactable());
    EXPECT_FLOAT_EQ(TimeButton().transform().localScale().x, 1.0f);
    // A further click asks for the rewarded ad, which shows nothing and pays nothing.
    TimeButton().Click();
    // Still 10 coins and still level 2: being clickable again does not make the upgrade
    // affordable.
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(upgrades->CurrentUpgradeData()->TimeLevel, 2);
}

// The upgrade event raises the level whoever sends it. The wallet then takes the full price of 30
// or nothing, so a balance of 20 is neither emptied nor made negative.
TEST_F(WalletServiceTest, TheRewardedPathTakesNothingWhenTheBalanceIsBelowThePriceAndSavesAnyway) {
    auto& rows = Prices().Prices;
    rows[0].CostExp = 30;
    SetCoins(20);
    // What a watched ad would run: the same upgrade event.
    lobby->AddExp();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(upgrades->CurrentUpgradeData()->ExperienceLevel, 2);
    EXPECT_EQ(Stored().Currencies.front().Count, 20);
    EXPECT_EQ(Stored().Upgrades.front().ExperienceLevel, 2);
}

TEST_F(WalletServiceTest, APriceOfZeroTakesNothingAndDoesNotRefreshThePrices) {
    auto& rows = Prices().Prices;
    rows[0].CostExp = 0;
    SetCoins(100);
    // A marker text, so that the check below can tell that the label was rewritten.
    lobby->SetExpCost("untouched");
    lobby->AddExp();
    EXPECT_EQ(Coins(), 100);
    // TryBuy priced the level just left (0) and stopped there.
    EXPECT_EQ(lobby->View()->ExperienceButton->PriceTextBox, "0");
}

TEST_F(WalletServiceTest, TheRewardIsTheRowOfTheSizeReachedAndAMissingRowKeepsThePreviousOne) {
    auto& collector = *provider->Player()->PickItemCollector;
    // Sizes count from 1 and rows from 0, so size 5 earns the reward in row 4.
    collector.LastSize = 5;
    complete->Show();
    EXPECT_EQ(complete->CoinsForLevel, Prices().Prices[4].CountForLevel);
    EXPECT_EQ(complete->View()->CoinsRewardText, std::to_string(Prices().Prices[4].CountForLevel));
    EXPECT_TRUE(complete->View()->NextLevelButtonActive);
    EXPECT_FALSE(complete->View()->RewardCoinsRuttonInteractable);

    collector.LastSize = 1000;
    // The screen is closed and its button switched off by hand, so the second Show must turn the
    // button on itself.
    complete->Hide();
    complete->View()->SetNextLevelButtonActive(false);
    complete->Show();
    // Size 1000 has no row, so the reward found for size 5 stays in place.
    EXPECT_EQ(complete->CoinsForLevel, Prices().Prices[4].CountForLevel);
    EXPECT_TRUE(complete->View()->NextLevelButtonActive) << "a size past the table must not lock the screen";
}

TEST_F(WalletServiceTest, TheNextStepPaysTheRewardIntoTheCounterAndTheSave) {
    SetCoins(7);
    // Set directly, without showing the screen, so the reward does not depend on the price table.
    complete->CoinsForLevel = 40;
    complete->SetLevelComlete(false);
    complete->StartGame();
    EXPECT_EQ(Coins(), 7) << "the coins are paid when they have flown into the counter";
    // 7 + 40 = 47, reached only after some frames.
    ASSERT_TRUE(RunUntil([&] { return Coins() == 47; }, 200));
    EXPECT_EQ(Stored().Currencies.front().Count, 47);
    EXPECT_EQ(CounterShows(), 47);
}

TEST_F(WalletServiceTest, ANextStepWhileTheCoinsStillFlyPaysNothingMore) {
    SetCoins(7);
    complete->CoinsForLevel = 40;
    complete->SetLevelComlete(false);
    int payments = 0;
    // Added beside the game's own subscribers, to count how often the reward is announced.
    complete->OnAddCoins.Add([&](int) { ++payments; });
    complete->StartGame();
    ASSERT_TRUE(complete->IsPaying());
    // Five more requests, a frame apart, all while the first payment is under way.
    for (int i = 0; i < 5; ++i) {
        complete->StartGame();
        Frames(1);
    }
    ASSERT_TRUE(RunUntil([&] { return !complete->IsPaying(); }, 200));
    // Extra frames after the payment ends, so that a late second one would be caught: it would
    // bring the balance to 87.
    Frames(30);
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(Coins(), 47);
    EXPECT_EQ(CounterShows(), 47);
}

TEST_F(WalletServiceTest, TheNextStepDoesNotStallWithoutACoinsCounter) {
    // Leaves the flying coins no counter to aim for.
    walletView->View()->CurrencyViews.clear();
    complete->CoinsForLevel = 25;
    complete->SetLevelComlete(true);
    // -1 tells "not announced" apart from an announced reward of 0.
    int paid = -1;
    complete->OnAddCoins.Add([&](int aCoins) { paid = aCoins; });
    complete->StartGame();
    // No frame has run since StartGame, so without a counter the reward is paid inside the call.
    EXPECT_EQ(paid, 25);
    EXPECT_EQ(Coins(), 25);
    // Completing the level moves the save on to the next one even though no coins flew.
    EXPECT_EQ(saver->SaveData().CurrentLevelIndex, kFirstTimedLevel + 1);
}

TEST_F(WalletServiceTest, TheExtraCoinsButtonAddsTwoThousandSavesShowsThemAtOnceAndRefreshesThePrices) {
    ASSERT_FALSE(TimeButton().interactable()) << "0 coins buy nothing";
    wallet->AddCheatMoney(2000);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Stored().Currencies.front().Count, 2000);
    EXPECT_EQ(CounterShows(), 2000);
    // The test does not call UpdatePrices itself: the refresh comes from AddCheatMoney.
    EXPECT_TRUE(TimeButton().interactable());
    EXPECT_TRUE(TimeButton().CoinsBlock);
}

TEST_F(WalletServiceTest, BalancesSaturateInsteadOfOverflowing) {
    // Five below the limit, so adding 100 would pass it by 95. Signed overflow is undefined in
    // C++, so the sum has to be clamped before it is stored.
    SetCoins(std::numeric_limits<int>::max() - 5);
    wallet->UpdateCoins(100);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    wallet->AddCheatMoney(2000);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
    // The same rule at the lower end: the balance may be negative but stops at the smallest int.
    SetCoins(std::numeric_limits<int>::min() + 5);
    wallet->UpdateCoins(-100);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::min());
}

TEST_F(WalletServiceTest, AnUpgradeLevelPastTheLastRowShowsMax) {
    // One past the last row is the level of a fully bought upgrade. It is written straight into
    // the save data, without any purchase.
    saver->GetUpgradeData()->TimeLevel = static_cast<int>(Prices().Prices.size()) + 1;
    wallet->UpdatePrices();
    EXPECT_EQ(TimeButton().PriceTextBox, "MAX");
    EXPECT_FALSE(TimeButton().CoinsBlock);
    // A negative cost stands for "no price", which is how a missing row becomes MAX.
    EXPECT_EQ(Zumbrat::WalletService::GetCostString(-1), "MAX");
    EXPECT_EQ(Zumbrat::WalletService::GetCostString(1250), "1250");
}

} // namespace
