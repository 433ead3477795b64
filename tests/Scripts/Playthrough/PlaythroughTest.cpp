// The first two shipped levels played headless by the scripted player, from the lobby through
// eating, time-up, the jump, the boss fight and the next level: the first level won, the second
// lost, with the states entered in order and the saved level index after each.
#include "../Core/GameStartupKit.h"
#include "../../../bench/ScriptedPlayer.h"

#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace GameStartupKit;

namespace {

using States = std::vector<StateEnum>;

class PlaythroughTest : public GameFixture {
protected:
    static std::shared_ptr<Zumbrat::LevelProvider> Provider() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
    }
    static int SavedIndex() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::SaveLoadService>()->SaveData().CurrentLevelIndex;
    }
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
        };
    }
    States entered;
};

TEST_F(PlaythroughTest, TheFirstTwoLevelsArePlayedThroughTheBossFightOnceWonAndOnceLost) {
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400));
    RecordStates();
    Playthrough::ScriptedPlayer player(Game()->StateManager_);

    // The first level (the tutorial, untimed until size 10) is won: the creature meets the boss
    // at the level's winning size, so the boss has the swallowed items less ten.
    Provider()->LevelComponent()->LevelExperienceConfig->LevelOnWin = 1;
    const auto lobbyAgain = [this] { return entered.size() >= 5 && State() == StateEnum::LobbyState; };
    ASSERT_TRUE(PlayUntil(player, lobbyAgain, 300 * 64)) << "states so far: " << entered.size();
    EXPECT_EQ(entered, (States{StateEnum::PlayState, StateEnum::TimeUpState, StateEnum::BossState, StateEnum::FinishState,
                               StateEnum::LobbyState}));
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(Game()->LevelManager_->LastScene(), "Level_02");

    // The second level is lost: below the winning size the boss keeps its 1500 hit points.
    entered.clear();
    ASSERT_TRUE(PlayUntil(player, lobbyAgain, 120 * 64)) << "states so far: " << entered.size();
    EXPECT_EQ(entered, (States{StateEnum::PlayState, StateEnum::TimeUpState, StateEnum::BossState, StateEnum::FailedState,
                               StateEnum::LobbyState}));
    EXPECT_EQ(SavedIndex(), 1) << "a lost level is played again";
    EXPECT_EQ(Game()->LevelManager_->LastScene(), "Level_02");
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

} // namespace
