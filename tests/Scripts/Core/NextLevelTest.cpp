// The complete screen's next step, driven by hand: once the coins have flown in it pays, saves
// the next index after a win, loads that level and returns to the lobby 0.25 s after the load.
#include "GameStartupKit.h"

#include "Platform/Loading/Resources.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/TransitionController.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace GameStartupKit;
using Zumbrat::StatsWrapper;

// The game's level list, as the start scene names it.
constexpr const char* kGamePreset = "Zumbrat/Levels/LevelsPreset";
// Saved indexes below zero count from the end of the level list: -1 is the last level and 0
// (as savedAfter) with kPastTheEnd is one past it.
constexpr int kLast = -1;
constexpr int kPastTheEnd = -2;
// The largest int a store can hold: a win there stays there instead of overflowing.
constexpr int kLargest = -3;

// (won, saved index before, saved index after); the level at savedAfter loads, a random one
// past the end.
struct NextCase {
    bool won;
    int savedBefore;
    int savedAfter;
};

int Resolve(int aIndex, int aTotal) {
    if (aIndex == kLargest) return std::numeric_limits<int>::max();
    return aIndex == kLast ? aTotal - 1 : aIndex == kPastTheEnd ? aTotal : aIndex;
}

class NextLevelTest : public GameFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, TheNextStepLoadsTheSavedLevelAndReturnsToTheLobby) {
    const auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(kGamePreset);
    ASSERT_TRUE(preset);
    const int total = static_cast<int>(preset->levels.size());
    ASSERT_GE(total, 2);
    const NextCase c{GetParam().won, Resolve(GetParam().savedBefore, total), Resolve(GetParam().savedAfter, total)};
    SeedSaveVersion(1);
    SeedLevelIndex(c.savedBefore);
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 200));

    const auto game = Game();
    const auto complete = Menu()->Get<Zumbrat::CompleteViewController>();
    const auto cover = Menu()->Get<Zumbrat::TransitionController>();
    int paid = -1;
    complete->OnAddCoins.Add([&](int aCoins) { paid = aCoins; });
    double readyAt = -1.0;
    game->LevelManager_->EventFinishLoading.Add([&] { readyAt = Platform::Time::time(); });
    const std::size_t trackedBefore = Tracked().size();

    complete->CoinsForLevel = 40;
    complete->SetLevelComlete(c.won);
    complete->StartGame();
    // The wallet's coins counter flies the coins in first; the step goes on when they are in.
    ASSERT_TRUE(RunUntil([&] { return paid >= 0; }, 200));
    EXPECT_EQ(paid, 40);
    EXPECT_TRUE(cover->IsVisible());
    const auto services = Hivekit::Core::KivEngine::Get<Zumbrat::Services>();
    EXPECT_EQ(services->Get<Zumbrat::SaveLoadService>()->SaveData().CurrentLevelIndex, c.savedAfter);
    ASSERT_EQ(Tracked().size(), trackedBefore + 1);
    EXPECT_EQ(Tracked().back(), "LevelStart:level_id" + std::to_string(static_cast<long long>(c.savedAfter) + 1));

    ASSERT_TRUE(RunUntil([&] { return readyAt >= 0.0; }, 200));
    EXPECT_FALSE(cover->IsVisible());
    if (c.savedAfter < total) {
        EXPECT_EQ(game->LevelManager_->LastScene(), preset->levels[static_cast<std::size_t>(c.savedAfter)].sceneName);
    } else {
        EXPECT_FALSE(game->LevelManager_->RandomLevels().empty());
    }
    // The lobby is entered again only 0.25 s after the new level is ready.
    Game()->StateManager_->ChangeState(StateEnum::PlayState);
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 40));
    const double lobbyAfter = Platform::Time::time() - readyAt;
    EXPECT_GE(lobbyAfter, 0.25);
    EXPECT_LE(lobbyAfter, 0.25 + 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, NextLevelTest,
                         ::testing::Values(NextCase{true, 0, 1}, NextCase{false, 0, 0}, NextCase{true, kLast, kPastTheEnd},
                                           NextCase{true, kLargest, kLargest}));

} // namespace
