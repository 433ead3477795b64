// The first two shipped levels played headless by the scripted player, from a fresh save in a
// data folder through eating, time-up, the jump, the boss fight and the next level: the first
// level won, the second lost, with the states entered in order and the saved level index after
// each. The player collects the first level's coins, buys the time upgrade in the next lobby by
// tapping its button (the lobby tutorial points at it), and the second level starts with the
// longer time. Then the program starts again on the same data folder: the coins, the level and
// the bought upgrade level are still there.
#include "../Core/GameStartupKit.h"
#include "../../../bench/ScriptedPlayer.h"

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/WalletService.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace GameStartupKit;

namespace {

using States = std::vector<StateEnum>;

class PlaythroughTest : public GameFixture {
protected:
    static std::shared_ptr<Zumbrat::Services> ServicesOf() { return Hivekit::Core::KivEngine::Get<Zumbrat::Services>(); }
    static std::shared_ptr<Zumbrat::LevelProvider> Provider() { return ServicesOf()->Get<Zumbrat::LevelProvider>(); }
    static Zumbrat::SaveData& Saved() { return ServicesOf()->Get<Zumbrat::SaveLoadService>()->SaveData(); }
    static int SavedIndex() { return Saved().CurrentLevelIndex; }
    // The saved time upgrade level of the current level.
    static int TimeLevel() {
        const auto* upgrades = ServicesOf()->Get<Zumbrat::SaveLoadService>()->GetUpgradeData();
        return upgrades ? upgrades->TimeLevel : -1;
    }
    // The coins the complete screen paid last.
    static int LastReward() { return Menu()->Get<Zumbrat::CompleteViewController>()->CoinsForLevel; }
    static int Coins() { return ServicesOf()->Get<Zumbrat::WalletService>()->GetCoins(); }
    static int CounterShows() {
        return Menu()->Get<Zumbrat::WalletViewController>()->CounterOf(Zumbrat::Currency::Coins)->Count();
    }
    static int LevelTime() { return ServicesOf()->Get<Zumbrat::LevelTimeService>()->LevelTime(); }
    // Plays frames until aDone holds after one (at most aLimit); whether it did.
    bool PlayUntil(Playthrough::ScriptedPlayer& aPlayer, const std::function<bool()>& aDone, int aLimit) {
        for (int i = 0; i < aLimit; ++i) {
            aPlayer.Act();
            Platform::PlayerLoop::RunFrame(kFrame);
            if (aDone()) return true;
        }
        return false;
    }
    void RecordStates() {
        auto* machine = Game()->StateManager_->Machine();
        machine->OnEnterState = [this, before = machine->OnEnterState] {
            if (before) before();
            entered.push_back(State());
            if (State() == StateEnum::PlayState) playTimes.push_back(LevelTime());
        };
    }
    // The game started on the preferences of aDataDir, up to its first lobby.
    void StartOn(const TestSupport::TempDir& aDataDir) {
        ASSERT_TRUE(Platform::PlayerPrefs::Open(aDataDir.path()));
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
    }
    States entered;
    std::vector<int> playTimes;
};

TEST_F(PlaythroughTest, TwoLevelsWonAndLostWithAnUpgradeBoughtByItsButtonAndKeptAcrossARestart) {
    TestSupport::TempDir dataDir;
    StartOn(dataDir);
    RecordStates();
    ASSERT_TRUE(Provider()->LevelComponent()->TutorLevel) << "a fresh save starts in the tutorial";
    EXPECT_EQ(Coins(), 0);
    Playthrough::ScriptedPlayer player(Game()->StateManager_);
    player.SetBuyUpgrades(true);

    // The first level (the tutorial, untimed until size 10) is won: the creature meets the boss
    // at the level's winning size, so the boss has the swallowed items less ten. Its lobby has no
    // upgrades to buy.
    Provider()->LevelComponent()->LevelExperienceConfig->LevelOnWin = 1;
    const auto lobbyAgain = [this] { return entered.size() >= 5 && State() == StateEnum::LobbyState; };
    ASSERT_TRUE(PlayUntil(player, lobbyAgain, 300 * 64)) << "states so far: " << entered.size();
    EXPECT_EQ(entered, (States{StateEnum::PlayState, StateEnum::TimeUpState, StateEnum::BossState, StateEnum::FinishState,
                               StateEnum::LobbyState}));
    EXPECT_EQ(player.Purchases(), 0);
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(Game()->LevelManager_->LastScene(), "Level_02");
    const int earned = Coins();
    EXPECT_GT(earned, 0) << "the win's coins flew into the wallet";
    EXPECT_EQ(earned, LastReward());
    EXPECT_EQ(CounterShows(), earned);
    const int timePrice = Provider()->LevelComponent()->PriceConfig->Prices.front().CostTime;
    ASSERT_GT(earned, timePrice) << "the first timed level's tutorial must be able to buy time";

    // The second lobby: the tutorial points at the time button, which the player taps; then the
    // second level is lost (below the winning size the boss keeps its 1500 hit points), and it
    // started with the bought time.
    entered.clear();
    playTimes.clear();
    ASSERT_TRUE(PlayUntil(player, lobbyAgain, 120 * 64)) << "states so far: " << entered.size();
    EXPECT_EQ(entered, (States{StateEnum::PlayState, StateEnum::TimeUpState, StateEnum::BossState, StateEnum::FailedState,
                               StateEnum::LobbyState}));
    EXPECT_EQ(player.Purchases(), 1);
    ASSERT_EQ(playTimes.size(), 1u);
    EXPECT_EQ(playTimes.front(), 32) << "30 s and the bought 2";
    EXPECT_EQ(TimeLevel(), 2);
    EXPECT_TRUE(Saved().TutorLobbyShowed);
    EXPECT_EQ(SavedIndex(), 1) << "a lost level is played again";
    EXPECT_EQ(Game()->LevelManager_->LastScene(), "Level_02");
    const int coins = Coins();
    EXPECT_EQ(coins, earned - timePrice + LastReward()) << "a loss pays the coins of the size reached too";
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());

    // A restart on the same data folder: nothing but the stored preferences survives.
    ResetContext();
    GameFixture::SetUp();
    StartOn(dataDir);
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(Game()->LevelManager_->LastScene(), "Level_02");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(CounterShows(), coins);
    EXPECT_EQ(TimeLevel(), 2);
    EXPECT_TRUE(Saved().TutorLobbyShowed);
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

} // namespace
