// The game-flow states on the real start scene and a shipped level: what each state's entry
// asks of the screens, the camera and the boss camera, the two time-up branches, the jump's
// timeline on a fixed 1/64 s clock, and the end states with their complete screen.
#include "FlowFixture.h"

#include "Scripts/StateMachine/BossState.h"
#include "Scripts/StateMachine/TimeUpState.h"
#include "Scripts/UI/Views/TouchStickView.h"
#include "Support/ScriptedJoystick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace FlowKit;
using ::testing::ElementsAre;

namespace {

using Calls = std::vector<std::string_view>;

// Adds the clock arithmetic and the leg check to the flow fixture. FramesIn truncates, which loses
// nothing for the times used here because they are whole multiples of 1/64 s: 1.5 s gives 96
// frames and 1.75 s gives 112.
class GameFlowStatesTest : public FlowFixture {
protected:
    // The frames of the fixed clock in aSeconds.
    static int FramesIn(double aSeconds) { return static_cast<int>(aSeconds / kFrame); }

    // True when the end of each foot's curve equals one of the target points. The comparison adds
    // no tolerance, so a lifted foot fails. Two feet may share a point, and an empty foot list
    // would give true, so a caller has to make sure that there are feet.
    static bool FootsOnTargetPoints() {
        const auto& feet = Provider()->Player()->FootsController;
        for (const auto& foot : feet->Foots) {
            const Platform::Vector3 end = foot->Curve->EndPoint->position();
            const bool onPoint = std::any_of(feet->TargetPoints.begin(), feet->TargetPoints.end(),
                                             [&end](const auto& aPoint) { return aPoint->position() == end; });
            if (!onPoint) return false;
        }
        return true;
    }
};

TEST_F(GameFlowStatesTest, LobbyFramesThePlayHidesTheHudAndTheBossCameraEvenWhenAlreadyHidden) {
    StartInLobby(kTimedLevel);
    EXPECT_TRUE(Lobby()->IsVisible());
    EXPECT_FALSE(Hud()->IsVisible());
    EXPECT_FALSE(BossCameraOn());

    // Re-entry after a level: the HUD was up and the boss camera on.
    Hud()->Show();
    Game()->BossCamera->gameObject().SetActive(true);
    Camera()->StopMoving();
    // Cleared after the preparation, because the Show above is itself a recorded call.
    ClearCalls();
    Enter(StateEnum::LobbyState);
    EXPECT_TRUE(Camera()->IsFollowing()) << "the play framing";
    EXPECT_EQ(Hud()->Calls(), (Calls{"Hide", "SetState"}));
    // The hidden HUD is put into the play state already in the lobby, so this is not the state
    // that the machine is in.
    EXPECT_EQ(Hud()->State(), StateEnum::PlayState);
    EXPECT_FALSE(Hud()->IsVisible());
    EXPECT_TRUE(Lobby()->IsVisible());
    EXPECT_FALSE(BossCameraOn());

    // And again, with everything already hidden.
    ClearCalls();
    Enter(StateEnum::LobbyState);
    // The entry does not look at the current visibility first: the same two calls come again
    // although the HUD is already hidden.
    EXPECT_EQ(Hud()->Calls(), (Calls{"Hide", "SetState"}));
    EXPECT_FALSE(BossCameraOn());
}

TEST_F(GameFlowStatesTest, PlayHidesTheLobbyAndShowsTheStickAndTheHud) {
    StartInLobby(kTimedLevel);
    ClearCalls();
    Tap();
    EXPECT_EQ(State(), StateEnum::PlayState);
    // The state is set before the HUD is shown, the order this exact comparison holds the entry
    // to.
    EXPECT_EQ(Hud()->Calls(), (Calls{"SetState", "Show"}));
    EXPECT_EQ(Hud()->State(), StateEnum::PlayState);
    EXPECT_TRUE(Hud()->IsVisible());
    EXPECT_FALSE(Lobby()->IsVisible());
    EXPECT_TRUE(Stick()->IsVisible());
    EXPECT_TRUE(Camera()->IsFollowing());
}

TEST_F(GameFlowStatesTest, TimeUpOffersTheBonusAndJumpsOnlyOneAndAHalfSecondsAfterNoThanks) {
    StartInLobby(kTimedLevel);
    Tap();
    // A finger holds the stick forward when the time runs out.
    const auto held = Stick()->View()->gameObject().AddComponent<TestSupport::ScriptedJoystick>();
    // The view now reads the scripted stick. It stays held forward throughout, so the untouched
    // state and zero direction below come from the state's entry and not from a released finger.
    Stick()->View()->Joystick = held;
    held->Hold(Platform::Vector2(0.0f, 1.0f));
    ASSERT_TRUE(Stick()->IsTouched());
    ClearCalls();
    Enter(StateEnum::TimeUpState);
    EXPECT_FALSE(Stick()->IsVisible());
    EXPECT_FALSE(Stick()->IsTouched());
    EXPECT_EQ(Stick()->Direction(), Platform::Vector2(0.0f));
    // The branch with an offer makes no PlayTimeUpSound and no SetBossPrepareState call; those
    // belong to the branch without one.
    EXPECT_EQ(Hud()->Calls(), (Calls{"SetBossSprite", "SetState"}));
    EXPECT_EQ(Hud()->State(), StateEnum::TimeUpState);
    EXPECT_EQ(Hud()->BossSprite(), Provider()->BossStage()->BossSprite);
    EXPECT_TRUE(Hud()->OnNoThanksClicked.IsSet());
    EXPECT_TRUE(Camera()->IsFollowing());

    // Without an answer nothing happens.
    Frames(FramesIn(3.0));
    // Three seconds are twice the delay, so a jump scheduled on entry would have switched the
    // controller off by now.
    EXPECT_TRUE(ControllerEnabled());
    EXPECT_EQ(State(), StateEnum::TimeUpState);

    Hud()->NoThanksClicked();
    EXPECT_FALSE(Camera()->IsFollowing()) << "the camera stops";
    EXPECT_FALSE(Hud()->OnNoThanksClicked.IsSet()) << "the decline runs once";
    // The delay is counted from the press. 95 frames are 1.484 s, with the controller still on,
    // and the single frame after them completes 1.5 s. A jump one frame early or late fails.
    Frames(FramesIn(Zumbrat::TimeUpState::Delay) - 1);
    EXPECT_TRUE(ControllerEnabled());
    Frames(1);
    EXPECT_FALSE(ControllerEnabled()) << "the jump starts 1.5 s after no thanks";
    Hud()->NoThanksClicked(); // a second press does nothing
    EXPECT_FALSE(Hud()->OnNoThanksClicked.IsSet());
}

// One way to reach the time-up state without an offer: the shipped level to start on and whether
// the bonus is taken before the time runs out. The name becomes the suffix of the test's name.
struct SkipCase {
    const char* name;
    int level;
    bool bonus;
};

class TimeUpSkipTest : public GameFlowStatesTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TimeUpSkipTest, TheJumpFollowsOneAndAHalfSecondsAfterTimeUpWithoutAnOffer) {
    const SkipCase& c = GetParam();
    StartInLobby(c.level);
    Tap();
    // The bonus has to be taken before the entry, because the entry is where the branch is chosen.
    // The assertion after it makes sure that the game is still in play at that point.
    if (c.bonus) Timer()->AddBonusTime();
    ASSERT_EQ(State(), StateEnum::PlayState);
    ClearCalls();
    Enter(StateEnum::TimeUpState);
    EXPECT_EQ(Hud()->Calls(), (Calls{"SetBossSprite", "PlayTimeUpSound", "SetBossPrepareState"}));
    EXPECT_FALSE(Camera()->IsFollowing()) << "the camera stops at once";
    EXPECT_NE(Hud()->State(), StateEnum::TimeUpState) << "no offer";
    EXPECT_FALSE(Hud()->OnNoThanksClicked.IsSet());
    // No press is needed in this branch, so the delay runs from the entry itself: again 95 frames
    // with the controller on, then the 96th switches it off.
    Frames(FramesIn(Zumbrat::TimeUpState::Delay) - 1);
    EXPECT_TRUE(ControllerEnabled());
    Frames(1);
    EXPECT_FALSE(ControllerEnabled());
}

// The two reasons for skipping the offer are tested apart: a timed level whose bonus is used, and
// the tutorial without any bonus. The timed level without a bonus is the case that gets the offer.
INSTANTIATE_TEST_SUITE_P(Branches, TimeUpSkipTest,
                         ::testing::Values(SkipCase{"BonusTaken", 1, true},
                                           SkipCase{"Tutorial", 0, false}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(GameFlowStatesTest, TheJumpRisesThenLiftsTheLegsThenLandsInTheArenaAndStartsTheBossFight) {
    StartInLobby(kTutorialLevel);
    Tap();
    const auto player = Provider()->Player();
    const auto stage = Provider()->BossStage();
    Platform::Transform& creature = *player->Transform;
    // The landing is checked through the parent's position, so there has to be one before the jump
    // starts.
    ASSERT_NE(creature.parent(), nullptr);
    const auto& feet = player->FootsController;
    ASSERT_FALSE(feet->Foots.empty());
    // The number of events already sent by the start and the lobby; the search after the time-up
    // skips them.
    const std::size_t tracked = Tracked().size();

    Enter(StateEnum::TimeUpState);
    Frames(FramesIn(1.5));
    // +1.5 s: analytics for the saved index + 1, the controller off, the rise begins.
    const auto ids = Tracked();
    const auto sent = std::find(ids.begin() + static_cast<std::ptrdiff_t>(tracked), ids.end(), "LevelComplete:level_id1");
    // Both assertions guard the dereference below: the event must exist and must not be the last
    // one. The boss event has to follow it directly, with nothing in between.
    ASSERT_NE(sent, ids.end());
    ASSERT_NE(sent + 1, ids.end());
    EXPECT_EQ(*(sent + 1), "boss_start:boss_id1");
    EXPECT_FALSE(ControllerEnabled());
    // Read in the frame in which the rise begins, so the later height can be compared with the
    // start.
    const float startY = creature.position().y;
    std::vector<float> legStart;
    // The legs' heights are noted separately because they rise later than the body.
    for (const auto& foot : feet->Foots) legStart.push_back(foot->Curve->EndPoint->position().y);

    Frames(FramesIn(0.5));
    // +2.0 s: the creature is up by 20, the legs start to rise.
    EXPECT_NEAR(creature.position().y, startY + Zumbrat::TimeUpState::Height, 1e-3f);
    Frames(FramesIn(0.25));
    // A quarter of a second into their half-second phase, the legs must be more than 1 above their
    // start, so mere rounding cannot pass for a rise.
    for (std::size_t i = 0; i < feet->Foots.size(); ++i)
        EXPECT_GT(feet->Foots[i]->Curve->EndPoint->position().y, legStart[i] + 1.0f) << "leg " << i << " rising";
    EXPECT_EQ(State(), StateEnum::TimeUpState);
    // The boss is spawned by the landing, so the flag has to be clear while the creature is still
    // in the air.
    EXPECT_FALSE(stage->SpawnBoss);

    Frames(FramesIn(0.25));
    // +2.5 s: landed. The legs' last rise came first, so they stay on the target points.
    EXPECT_EQ(creature.localPosition(), Platform::Vector3(0.0f));
    // The local zero above and this parent position together put the creature in the arena, 10000
    // up: it sits at its parent's origin.
    EXPECT_EQ(creature.parent()->position(), Platform::Vector3(0.0f, 10000.0f, 0.0f));
    EXPECT_TRUE(FootsOnTargetPoints());
    EXPECT_TRUE(stage->SpawnBoss);
    EXPECT_EQ(State(), StateEnum::BossState);
    // A leg tween that outlived the landing would move a foot off its point within these frames.
    Frames(4);
    EXPECT_TRUE(FootsOnTargetPoints()) << "nothing lifts the legs after the landing";
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(GameFlowStatesTest, BossHealthIsTheItemsLessTenOnlyForACreatureAtTheWinningSize) {
    struct Case {
        int lastSize, levelOnWin, itemsLeft, own, expected;
    };
    // From the winning size on, the boss gets the remaining items less 10, whatever its own
    // health: size 20 of 20 with 40 items gives 30, while size 19 keeps 1500. The result is not
    // held at zero, so 3 items give -7, and code that displays it has to cope with that.
    for (const Case& c : {Case{19, 20, 40, 1500, 1500}, Case{20, 20, 40, 1500, 30}, Case{25, 20, 40, 1500, 30},
                          Case{20, 20, 10, 1500, 0}, Case{20, 20, 3, 1500, -7}, Case{1, 20, 0, 7, 7}}) {
        EXPECT_EQ(Zumbrat::BossState::BossHealth(c.lastSize, c.levelOnWin, c.itemsLeft, c.own), c.expected)
            << c.lastSize << " / " << c.levelOnWin << " with " << c.itemsLeft << " items";
    }
}

TEST_F(GameFlowStatesTest, BossSetsTheBarTheItemsAndTheBossCamera) {
    StartInLobby(kTimedLevel);
    Tap();
    const auto boss = Provider()->BossStage()->Boss;
    ASSERT_TRUE(boss);
    boss->Health = 77;
    ClearCalls();
    Enter(StateEnum::BossState);
    // A creature below the winning size meets the boss with its own health.
    EXPECT_FALSE(Camera()->IsFollowing()) << "the boss framing";
    // The health and the item count reach the HUD before it switches to the boss state.
    EXPECT_EQ(Hud()->Calls(), (Calls{"SetBossHealth", "SetItemsCount", "SetState"}));
    EXPECT_EQ(Hud()->BossHealth(), 77);
    EXPECT_EQ(Hud()->ItemsCount(), Provider()->ItemsLeft());
    EXPECT_EQ(Hud()->State(), StateEnum::BossState);
    EXPECT_TRUE(BossCameraOn());

    // At the winning size with no items the health is -10; the bar still reads 0..100 %.
    Provider()->Player()->PickItemCollector->LastSize = Provider()->LevelComponent()->LevelExperienceConfig->LevelOnWin;
    // The health is worked out on entry, so the changed size counts only after entering again. The
    // machine allows this, since the boss state does not end a level.
    Enter(StateEnum::BossState);
    EXPECT_EQ(boss->Health, Provider()->ItemsLeft() - 10);
    EXPECT_FLOAT_EQ(Hud()->BossHealthPercent(), 0.0f);
}

TEST_F(GameFlowStatesTest, TheHealthBarNeverShowsAnInfiniteOrOverfullValue) {
    using Hud = Zumbrat::GamePlayViewController;
    // The arguments are the health and its full range: 10 of 40 is 25 %.
    EXPECT_FLOAT_EQ(Hud::HealthPercent(10, 40), 25.0f);
    EXPECT_FLOAT_EQ(Hud::HealthPercent(40, 40), 100.0f);
    // A range of 0 cannot be divided by, so the sign of the health decides: above 0 the bar is
    // full, at 0 it is empty.
    EXPECT_FLOAT_EQ(Hud::HealthPercent(3, 0), 100.0f) << "range 0, boss alive";
    EXPECT_FLOAT_EQ(Hud::HealthPercent(0, 0), 0.0f);
    // Plain division would give about 86 % here, because the two minus signs cancel; a health
    // below 0 has to read as empty.
    EXPECT_FLOAT_EQ(Hud::HealthPercent(-6, -7), 0.0f) << "range below 0, hit once";
    // 12 of 10 would be 120 %, and the next case -10 %; both are held to the ends of the bar.
    EXPECT_FLOAT_EQ(Hud::HealthPercent(12, 10), 100.0f);
    EXPECT_FLOAT_EQ(Hud::HealthPercent(-1, 10), 0.0f);
}

TEST_F(GameFlowStatesTest, FinishShowsTheCompleteScreenAsWon) {
    StartInLobby(kTimedLevel);
    Tap();
    Enter(StateEnum::BossState);
    ClearCalls();
    Enter(StateEnum::FinishState);
    // The state's own two calls come first (the complete screen may hide the HUD again).
    ASSERT_GE(Hud()->Calls().size(), 2u);
    EXPECT_EQ(Calls(Hud()->Calls().begin(), Hud()->Calls().begin() + 2), (Calls{"ResetShootHold", "Hide"}));
    EXPECT_FALSE(Hud()->IsVisible());
    EXPECT_FALSE(BossCameraOn());
    EXPECT_TRUE(Complete()->IsVisible());
    EXPECT_TRUE(Complete()->IsLevelComlete());
    EXPECT_EQ(Complete()->Shows(), 1);
}

TEST_F(GameFlowStatesTest, FailedShowsTheCompleteScreenAsLostOneSecondAndThreeQuartersLater) {
    StartInLobby(kTimedLevel);
    Tap();
    Enter(StateEnum::BossState);
    ClearCalls();
    Enter(StateEnum::FailedState);
    // Unlike a win, a failure does not ask the HUD to hide; it gives it the failed state.
    EXPECT_EQ(Hud()->Calls(), (Calls{"ResetShootHold", "SetFailedState"}));
    EXPECT_FALSE(BossCameraOn());
    // 1.75 s is 112 frames. After 111 the screen must still be missing, so one shown a frame early
    // fails here.
    Frames(FramesIn(1.75) - 1); // +1.734 s
    EXPECT_FALSE(Complete()->IsVisible());
    EXPECT_EQ(Complete()->Shows(), 0);
    Frames(1); // +1.75 s
    EXPECT_TRUE(Complete()->IsVisible());
    EXPECT_FALSE(Complete()->IsLevelComlete());
    EXPECT_EQ(Complete()->Shows(), 1);
}

// A level ends once: props still in flight after the boss's escape cannot win it, and a second
// failure schedules no second complete screen.
TEST_F(GameFlowStatesTest, ALevelEndsOnceAndLaterEndsAreIgnored) {
    StartInLobby(kTimedLevel);
    Tap();
    Enter(StateEnum::BossState);
    Enter(StateEnum::FailedState);
    // Ten frames are about 0.16 s, so the failure screen is still pending when the two later ends
    // arrive.
    Frames(10);
    Enter(StateEnum::FinishState);
    Enter(StateEnum::FailedState);
    EXPECT_EQ(State(), StateEnum::FailedState);
    EXPECT_EQ(Complete()->Shows(), 0) << "the win was ignored";
    // Long enough for both possible screens: the first is due at 1.75 s, and one scheduled by the
    // second failure would come at about 1.91 s and raise the count to 2.
    Frames(FramesIn(3.0));
    EXPECT_EQ(Complete()->Shows(), 1);
    EXPECT_FALSE(Complete()->IsLevelComlete());
    const auto warnings = Messages(Platform::LogType::Warning);
    // One warning belongs to the win and one to the repeated failure. Matching on part of the text
    // leaves out unrelated warnings.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& aText) { return aText.find("is ignored") != std::string::npos; }),
              2);
}

// Leaving the failure before its screen is due (the level goes) cancels the screen.
TEST_F(GameFlowStatesTest, TheFailureScreenIsCancelledWhenTheStateIsLeftBeforeItIsDue) {
    StartInLobby(kTimedLevel);
    Tap();
    Enter(StateEnum::BossState);
    Enter(StateEnum::FailedState);
    // The state is left with 0.75 s still to go. The two seconds after it pass the due time, so a
    // schedule that survived would show.
    Frames(FramesIn(1.0));
    Enter(StateEnum::LobbyState);
    Frames(FramesIn(2.0));
    EXPECT_EQ(Complete()->Shows(), 0);
}

} // namespace
