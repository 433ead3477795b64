// The push straight ahead after every level load.
#include "Scripts/Movement/MovementFixture.h"

#include "Platform/Math/QuaternionMath.h"

using namespace MovementKit;

namespace {

class InputCorrectionTest : public MovementFixture {};

TEST_F(InputCorrectionTest, PushesForHalfASecondThenWritesZeroOnceAndLetsGo) {
    FlatGround();
    Creature({0, 0.2f, 0});
    // The sideways value must come through untouched, as the push writes only y.
    input->Direction = {0.25f, 0.0f};
    levelManager->EventFinishLoading.Invoke();
    // At 0.25 s a frame, half a second covers two frames of 1; the third writes the closing 0.
    const float expected[] = {1.0f, 1.0f, 0.0f};
    for (float y : expected) {
        Frame();
        EXPECT_EQ(input->Direction.y, y);
        EXPECT_EQ(input->Direction.x, 0.25f);
    }
    EXPECT_FALSE(correction->IsMoving());
    // A value set after the push must survive the next frames, which shows that the system has
    // stopped writing.
    input->Direction = {0.3f, 0.7f};
    Frames(3);
    EXPECT_EQ(input->Direction, glm::vec2(0.3f, 0.7f));
}

TEST_F(InputCorrectionTest, AfterALoadTheCreatureWalksStraightAheadInTheLobby) {
    FlatGround();
    Creature({0, 0.2f, 0}, 3.0f);
    Frames(2);
    // Measured after two frames, so movement from before the load does not count.
    const glm::vec3 start = Position();
    levelManager->EventFinishLoading.Invoke();
    Frames(6);
    const glm::vec3 walked = Position() - start;
    // Two pushed frames of 0.25 s at speed 3 give 1.5 units; the other frames add nothing.
    EXPECT_NEAR(walked.z, 0.5f * 3.0f, 1e-3f);
    EXPECT_NEAR(walked.x, 0.0f, 1e-4f);
    EXPECT_TRUE(Platform::QuaternionMath::ApproxEqual(Model().localRotation(), Platform::QuaternionMath::Identity()));
    EXPECT_EQ(stateManager->CurrentStateName(), StateEnum::LobbyState);
}

TEST_F(InputCorrectionTest, RemovedSystemNoLongerPushes) {
    FlatGround();
    Creature({0, 0.2f, 0});
    // Removed before the event is raised; a system that still listened would set y to 1.
    Hivekit::Core::KivEngine::Remove(correction);
    levelManager->EventFinishLoading.Invoke();
    Frames(2);
    EXPECT_EQ(input->Direction, glm::vec2(0.0f));
}

} // namespace
