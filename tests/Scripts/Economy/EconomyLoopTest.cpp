// The economy over two levels and a restart, on the shipped levels: a fresh save starts in the
// tutorial level, its win pays coins into the wallet, the first timed level's lobby tutorial
// offers the time upgrade, which the coins buy and the level's timer gets, and after a restart
// the coins and the level are still there.
#include "EconomyFixture.h"

#include "Scripts/UI/Views/LobbyView/LobbyView.h"

#include <string>

namespace {

using namespace EconomyKit;

class EconomyLoopTest : public EconomyFixture {};

TEST_F(EconomyLoopTest, AFreshSaveEarnsInTheTutorialBuysTimeInTheNextLevelAndKeepsItAcrossARestart) {
    SeedSaveVersion(1);
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 300));
    Take();
    ASSERT_TRUE(provider->LevelComponent()->TutorLevel);
    EXPECT_FALSE(lobby->View()->TimeButton->gameObject().activeSelf()) << "no upgrades in the tutorial";
    EXPECT_EQ(Coins(), 0);

    // Play, and end the level won at size 10 (the tutorial's countdown starts there).
    lobby->View()->TapToPlayButton.Click();
    ASSERT_EQ(State(), StateEnum::PlayState);
    provider->Player()->PickItemCollector->LastSize = 10;
    complete->SetLevelComlete(true);
    complete->Show();
    const int reward = complete->CoinsForLevel;
    EXPECT_GT(reward, 0);
    complete->StartGame();
    // The coins fly into the counter first; the wallet takes them when they are in.
    ASSERT_TRUE(RunUntil([&] { return Coins() == reward; }, 200));
    EXPECT_EQ(CounterShows(), reward);
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
    EXPECT_EQ(saver->SaveData().CurrentLevelIndex, kFirstTimedLevel);
    EXPECT_FALSE(provider->LevelComponent()->TutorLevel);

    // The lobby tutorial points at the time upgrade, which the reward buys.
    auto& view = *lobby->View();
    ASSERT_TRUE(view.IsTutorShown());
    ASSERT_TRUE(view.TimeButton->interactable());
    const int price = Prices().Prices.front().CostTime;
    view.TimeButton->Click();
    EXPECT_EQ(Coins(), reward - price);
    EXPECT_EQ(timer->LevelTime(), 32);
    EXPECT_TRUE(view.TapToPlayButton.active);

    // A restart: the store survives, everything else starts afresh.
    const std::string record = Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, "");
    ResetContext();
    GameFixture::SetUp();
    SeedSaveVersion(1);
    Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, record);
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 300));
    Take();
    EXPECT_EQ(Coins(), reward - price);
    EXPECT_EQ(CounterShows(), reward - price);
    EXPECT_EQ(saver->SaveData().CurrentLevelIndex, kFirstTimedLevel);
    EXPECT_EQ(upgrades->CurrentUpgradeData()->TimeLevel, 2);
    // Loaded with time level 2: 34 s (the load and purchase paths differ by one step).
    EXPECT_EQ(timer->LevelTime(), 34);
    EXPECT_FALSE(lobby->View()->IsTutorShown()) << "shown once";
}

} // namespace
