// The complete screen's next step, driven by hand while the screen does not exist: it pays, saves
// the next index after a win, loads that level and returns to the lobby 0.25 s after the load.
#include "GameStartupKit.h"

#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/TransitionController.h"

#include <gtest/gtest.h>

namespace {

using namespace GameStartupKit;
using Zumbrat::StatsWrapper;
using Zumbrat::TrackId;

// (won, saved index before, saved index after, scene loaded)
struct NextCase {
    bool won;
    int savedBefore;
    int savedAfter;
    const char* scene; // empty: a random level
};

class NextLevelTest : public GameFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, TheNextStepLoadsTheSavedLevelAndReturnsToTheLobby) {
    const NextCase c = GetParam();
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
    const std::size_t trackedBefore = StatsWrapper::Pending().size();

    complete->CoinsForLevel = 40;
    complete->SetLevelComlete(c.won);
    complete->StartGame();
    EXPECT_EQ(paid, 40);
    EXPECT_TRUE(cover->IsVisible());
    const auto services = Hivekit::Core::KivEngine::Get<Zumbrat::Services>();
    EXPECT_EQ(services->Get<Zumbrat::SaveLoadService>()->SaveData().CurrentLevelIndex, c.savedAfter);
    ASSERT_EQ(StatsWrapper::Pending().size(), trackedBefore + 1);
    EXPECT_EQ(StatsWrapper::Pending().back(),
              (StatsWrapper::PendingItem{TrackId::LevelStart, {{"level_id", std::to_string(c.savedAfter + 1)}}}));

    ASSERT_TRUE(RunUntil([&] { return readyAt >= 0.0; }, 200));
    EXPECT_FALSE(cover->IsVisible());
    if (*c.scene) {
        EXPECT_EQ(game->LevelManager_->LastScene(), c.scene);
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
                         ::testing::Values(NextCase{true, 0, 1, "Level_2"}, NextCase{false, 0, 0, "Level_1"},
                                           NextCase{true, 1, 2, ""}));

} // namespace
