// Scripted stick input walks the creature over small levels built in code.
#include "Scripts/Movement/MovementFixture.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Services.h"

#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"

#include <cmath>

using namespace MovementKit;
namespace QM = Platform::QuaternionMath;

namespace {

class MovingSystemTest : public MovementFixture {};

struct WalkCase {
    const char* name;
    glm::vec2 stick;
};

class WalkTest : public MovementFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, WalksBySpeedInTheSticksDirection) {
    FlatGround();
    Creature({0, 0.2f, 0}, 2.0f);
    Frames(2); // pressed onto the ground by the gravity term
    const glm::vec3 start = Position();
    const glm::vec2 stick = GetParam().stick;
    Steer(stick);
    Play();
    // The first frame copies the stick; each later one walks by it.
    Frames(5);
    const glm::vec3 walked = Position() - start;
    EXPECT_NEAR(walked.x, stick.x * 2.0f * kFrame * 4, 1e-3f);
    EXPECT_NEAR(walked.z, stick.y * 2.0f * kFrame * 4, 1e-3f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f);
    EXPECT_TRUE(QM::ApproxEqual(Model().localRotation(), QM::LookRotation({stick.x, 0, stick.y})));
    ASSERT_FALSE(feet->calls.empty());
    EXPECT_FALSE(feet->calls.back().idle);
    EXPECT_NEAR(feet->calls.back().magnitude, glm::length(stick), 1e-6f);
    // The look point sits on the ground where the creature stood before this frame's step.
    EXPECT_NEAR(LookPoint().position().x, Position().x - stick.x * 2.0f * kFrame, 1e-3f);
    EXPECT_NEAR(LookPoint().position().z, Position().z - stick.y * 2.0f * kFrame, 1e-3f);
    EXPECT_NEAR(LookPoint().position().y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, WalkTest,
                         ::testing::Values(WalkCase{"Right", {1, 0}}, WalkCase{"Forward", {0, 1}},
                                           WalkCase{"HalfBackLeft", {-0.5f, -0.25f}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// In the air nothing stops the move, so one step shows the whole displacement: the walk and the
// gravity term are both scaled by Speed.
TEST_F(MovingSystemTest, OneStepMovesByStickAndGravityBothTimesSpeed) {
    Platform::Physics::setGravity({0, -10, 0});
    Creature({0, 50, 0}, 2.0f);
    input->Direction = {0.5f, 0.0f};
    const glm::vec3 start = Position();
    Frame();
    const glm::vec3 moved = Position() - start;
    EXPECT_NEAR(moved.x, 0.5f * 2.0f * kFrame, 1e-4f);
    EXPECT_NEAR(moved.y, -10.0f * 2.0f * kFrame, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_NEAR(QM::EulerAngles(Model().localRotation()).y, 90.0f, 1e-3f);
    ASSERT_FALSE(feet->calls.empty());
    EXPECT_EQ(feet->calls.back().magnitude, 0.5f);
    EXPECT_EQ(feet->calls.back().threshold, kFrame);
    EXPECT_FALSE(feet->calls.back().idle);
}

TEST_F(MovingSystemTest, ReleasedStickStandsStillAndKeepsTheFacing) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Play();
    Steer({0, -1});
    Frames(4);
    Steer({0, 0});
    Frames(2); // one frame to copy the release
    const glm::vec3 stopped = Position();
    const glm::quat facing = Model().localRotation();
    Frames(6);
    EXPECT_NEAR(glm::distance(Position(), stopped), 0.0f, 1e-4f);
    EXPECT_TRUE(QM::ApproxEqual(Model().localRotation(), facing));
    EXPECT_TRUE(QM::ApproxEqual(facing, QM::LookRotation({0, 0, -1})));
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
    EXPECT_TRUE(feet->calls.back().idle);
    EXPECT_EQ(feet->calls.back().magnitude, 0.0f);
    EXPECT_EQ(moving->Threshold(), kFrame);
}

TEST_F(MovingSystemTest, StaysOnTheGroundOverASlope) {
    const float angle = 20.0f;
    const glm::quat tilt = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    Box("Ramp", {40, 1, 10}, tilt * glm::vec3(0, -0.5f, 0), tilt);
    const float slope = std::tan(glm::radians(angle));
    Creature({-3, -3 * slope + 0.3f, 0});
    Frames(2);
    Play();
    Steer({1, 0});
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        const glm::vec3 at = Position();
        // Feet a little above the surface (capsule cap and skin), never sunk in or lifted off.
        EXPECT_GE(at.y - at.x * slope, -1e-3f) << frame;
        EXPECT_LE(at.y - at.x * slope, 0.25f) << frame;
        EXPECT_NEAR(LookPoint().position().y, LookPoint().position().x * slope, 1e-3f) << frame;
    }
    EXPECT_GT(Position().x, 1.5f);
    // The ground transform has turned its up onto the slope's normal.
    const glm::vec3 normal = tilt * glm::vec3(0, 1, 0);
    EXPECT_LT(Platform::VectorMath::Angle(creature->transform().up(), normal), 0.5f);
}

TEST_F(MovingSystemTest, IsStoppedByAWallAndSlidesAlongIt) {
    FlatGround();
    Box("Wall", {1, 4, 40}, {3, 2, 0}, {1, 0, 0, 0}, 0);
    Creature({0, 0.2f, 0});
    Frames(2);
    Play();
    Steer({1, 0.5f});
    Frames(11);
    // The wall's face is at x = 2.5 and the capsule's radius 0.5.
    EXPECT_LE(Position().x, 2.0f + 1e-3f);
    EXPECT_GT(Position().x, 1.8f);
    // Along the wall it keeps walking at the stick's z speed.
    EXPECT_NEAR(Position().z, 0.5f * 2.0f * kFrame * 10, 0.1f);
}

TEST_F(MovingSystemTest, HoldTimerGrowsWhileHeldUpToFiveAndRestartsOnRelease) {
    FlatGround();
    Creature({0, 0.2f, 0});
    // Input written by hand: the input system is not started.
    input->Direction = {0, 1};
    float expected = 0.0f;
    for (int frame = 0; frame < 24; ++frame) {
        Frame();
        if (expected < 5.0f) expected += kFrame;
        ASSERT_EQ(moving->Threshold(), expected) << frame;
        ASSERT_EQ(feet->calls.back().threshold, expected) << frame;
    }
    EXPECT_EQ(moving->Threshold(), 5.0f);
    input->Direction = {0, 0};
    Frame();
    EXPECT_EQ(moving->Threshold(), kFrame);
}

TEST_F(MovingSystemTest, InputIsCopiedOnlyBetweenTapToPlayAndTimeUp) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Steer({0.5f, -0.5f});
    Frame();
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
    EXPECT_FALSE(input->IsTouched);

    Play();
    EXPECT_EQ(stateManager->CurrentStateName(), StateEnum::PlayState);
    Frame();
    EXPECT_EQ(input->Direction, glm::vec2(0.5f, -0.5f));
    EXPECT_TRUE(input->IsTouched);

    // Stopping zeroes the input at once and keeps it zero.
    userInput->Stop();
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
    EXPECT_FALSE(input->IsTouched);
    const glm::vec3 at = Position();
    Frames(3);
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
    EXPECT_NEAR(glm::distance(Position(), at), 0.0f, 1e-4f);

    userInput->Start();
    Frame();
    EXPECT_EQ(input->Direction, glm::vec2(0.5f, -0.5f));
}

TEST_F(MovingSystemTest, MoveHintIsDueAfterFourIdleSecondsInPlayAndKilledByInput) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Play();
    Frames(15);
    ASSERT_TRUE(moving->Tween());
    EXPECT_GT(moving->Tween()->delay, 0.0f);
    Frame(); // 16 frames of 0.25 s: the hint's call fires
    ASSERT_TRUE(moving->Tween());
    EXPECT_LE(moving->Tween()->delay, 0.0f);
    EXPECT_TRUE(moving->TweenStarted());
    EXPECT_TRUE(hud->IsMoveTutorVisible()) << "the hint reaches the HUD";

    Steer({1, 0});
    Frames(2);
    EXPECT_FALSE(moving->Tween());
    EXPECT_FALSE(moving->TweenStarted());
    EXPECT_FALSE(hud->IsMoveTutorVisible());
}

TEST_F(MovingSystemTest, TheEndOfTheLevelTimeStopsTheInputAndBonusTimeStartsItAgain) {
    FlatGround();
    Creature({0, 0.2f, 0});
    // The input system finds the timer when it joins, so it joins again after the services.
    Hivekit::Core::KivEngine::Remove(userInput);
    const auto services = Hivekit::Core::KivEngine::Add<Zumbrat::Services>(0);
    userInput = Hivekit::Core::KivEngine::Add<Zumbrat::UserInputSystem>(0);
    const auto timer = services->Get<Zumbrat::LevelTimeService>();
    ASSERT_TRUE(timer);
    Play();
    Steer({1, 0});
    Frame();
    ASSERT_TRUE(userInput->IsStarted());

    timer->OnTimeComplete.Invoke();
    EXPECT_FALSE(userInput->IsStarted());
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
    timer->OnBonusTimeAdded.Invoke();
    EXPECT_TRUE(userInput->IsStarted());

    Hivekit::Core::KivEngine::Remove(userInput);
    EXPECT_EQ(timer->OnTimeComplete.Count(), 0u);
    EXPECT_EQ(timer->OnBonusTimeAdded.Count(), 0u);
}

TEST_F(MovingSystemTest, MoveHintNeverComesDueOutsidePlay) {
    FlatGround();
    Creature({0, 0.2f, 0});
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        // Re-scheduled each frame and counted down once before the next frame kills it.
        ASSERT_TRUE(moving->Tween()) << frame;
        ASSERT_EQ(moving->Tween()->delay, Zumbrat::MovingSystem::kTutorDelay - kFrame) << frame;
    }
}

TEST_F(MovingSystemTest, SystemGoneWithAHintPendingLeavesACallThatDoesNothing) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Play();
    Frame();
    ASSERT_TRUE(moving->TweenStarted());
    Hivekit::Core::KivEngine::Remove(moving);
    moving.reset();
    Frames(20); // past the hint's four seconds
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(MovingSystemTest, DisabledControllerIsPressedNowhereAndSaysNothing) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Frames(2);
    controller->setEnabled(false);
    input->Direction = {1, 0};
    const glm::vec3 at = Position();
    Frames(4);
    EXPECT_EQ(Position(), at);
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(MovingSystemTest, LookPointKeepsItsPlaceWithoutGroundUnderTheCreature) {
    Creature({0, 50, 0});
    Frame();
    EXPECT_EQ(LookPoint().position(), glm::vec3(0, -100, 0));
}

} // namespace
