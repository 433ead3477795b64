// The level timer on the real start scene: the countdown at a binary-exact frame time, the
// tutorial's untimed play and 4 s countdown, and the rewarded bonus.
#include "FlowFixture.h"

#include <gtest/gtest.h>

using namespace FlowKit;

namespace {

class LevelTimeServiceTest : public FlowFixture {};

// 0.25 s is exact in binary, so 30 s run out in frame 120, not a frame early or late.
TEST_F(LevelTimeServiceTest, ThirtySecondsRunOutInFrameOneHundredAndTwentyAndThenTheInputAndSearchStop) {
    StartInLobby(kTimedLevel);
    ASSERT_EQ(Timer()->LevelTime(), 30);
    Tap();
    ASSERT_TRUE(Timer()->IsStarted());
    EXPECT_TRUE(Hud()->IsTimerVisible());
    EXPECT_EQ(Hud()->TimerSeconds(), 30);

    // The last subscriber sees the state already entered and both earlier subscribers stopped.
    bool seen = false;
    Timer()->OnTimeComplete.Add([&seen] {
        seen = true;
        EXPECT_EQ(State(), StateEnum::TimeUpState);
        EXPECT_FALSE(Input()->IsStarted());
        EXPECT_FALSE(Search()->Started());
    });
    for (int frame = 1; frame <= 119; ++frame) {
        Platform::PlayerLoop::RunFrame(0.25);
        ASSERT_EQ(State(), StateEnum::PlayState) << "frame " << frame;
        if (frame == 116) {
            EXPECT_EQ(Hud()->TimerSeconds(), 1);
        }
        if (frame == 117) {
            EXPECT_EQ(Hud()->TimerSeconds(), 0) << "the last second shows 0";
        }
    }
    EXPECT_TRUE(Input()->IsStarted());
    Platform::PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(State(), StateEnum::TimeUpState);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Timer()->IsStarted());
    EXPECT_EQ(Hud()->TimerSeconds(), 0);
}

TEST_F(LevelTimeServiceTest, ATutorialLevelIsUntimedUntilSizeTenThenCountsDownFourSeconds) {
    StartInLobby(kTutorialLevel);
    Tap();
    EXPECT_FALSE(Timer()->IsStarted());
    EXPECT_FALSE(Hud()->IsTimerVisible());
    Frames(200);
    EXPECT_EQ(State(), StateEnum::PlayState);

    Provider()->OnPlayerScaled.Invoke(9);
    EXPECT_FALSE(Timer()->IsStarted());
    Provider()->OnPlayerScaled.Invoke(10);
    EXPECT_TRUE(Timer()->IsStarted());
    EXPECT_TRUE(Hud()->IsTimerVisible());
    EXPECT_EQ(Timer()->LevelTime(), 4);
    Frames(64);
    const float left = Timer()->Timer();
    EXPECT_FLOAT_EQ(left, 3.0f);
    Provider()->OnPlayerScaled.Invoke(11);
    EXPECT_FLOAT_EQ(Timer()->Timer(), left) << "growing on does not restart it";
    Frames(3 * 64);
    EXPECT_EQ(State(), StateEnum::TimeUpState);

    // The tutorial countdown stays started for the run: a later tutorial level counts down from
    // tap-to-play with its level time.
    Timer()->SetTime(30);
    Timer()->StartTimer();
    EXPECT_TRUE(Timer()->IsStarted());
    EXPECT_FLOAT_EQ(Timer()->Timer(), 30.0f);
}

TEST_F(LevelTimeServiceTest, TheBonusGivesFifteenSecondsOfPlayOnceAndTheNextTapClearsIt) {
    StartInLobby(kTimedLevel);
    Tap();
    Enter(StateEnum::TimeUpState);
    bool added = false;
    Timer()->OnBonusTimeAdded.Add([&added] {
        added = true;
        EXPECT_TRUE(Input()->IsStarted());
    });
    Hud()->RewardTimeAdded();
    EXPECT_TRUE(added);
    EXPECT_EQ(Timer()->LevelTime(), 15);
    EXPECT_FLOAT_EQ(Timer()->Timer(), 15.0f);
    EXPECT_EQ(State(), StateEnum::PlayState);
    EXPECT_TRUE(Timer()->BonusTimeIsGetting());
    Timer()->StartTimer();
    EXPECT_FALSE(Timer()->BonusTimeIsGetting());
}

} // namespace
