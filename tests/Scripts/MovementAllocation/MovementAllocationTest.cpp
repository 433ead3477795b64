// The movement step allocates nothing once warm, also in the lobby, where the move hint is
// scheduled and killed again every frame, nor does the whole walk with its ground ray and
// controller move. This program counts every operator new.
#include "Scripts/Movement/MovementFixture.h"
#include "Support/AllocationCounter.h"

using namespace MovementKit;
using TestSupport::AllocationCounter;

namespace {

class MovementAllocationTest : public MovementFixture {
protected:
    // The system's own step only; the ground ray and the controller move belong to physics.
    long AllocationsOver(int aSteps) {
        movingComponent->CharacterController = nullptr;
        movingComponent->MoveObject = nullptr;
        for (int i = 0; i < 3; ++i) moving->Execute(); // warm
        feet->calls.reserve(feet->calls.size() + static_cast<std::size_t>(aSteps)); // the test's own record
        return AllocationCounter::During([&] {
            for (int i = 0; i < aSteps; ++i) moving->Execute();
        });
    }
};

// The whole walk on the ground: the four walking systems with the ground ray, the transform
// sync before it and the controller's collide-and-slide.
TEST_F(MovementAllocationTest, WalkingOnTheGroundWithRayAndControllerMoveAllocatesNothing) {
    FlatGround();
    Creature({0, 0.2f, 0});
    Play();
    Steer({0.5f, 1.0f});
    Frames(3); // warm
    const glm::vec3 start = Position();
    feet->calls.reserve(feet->calls.size() + 100); // the test's own record
    const long allocations = AllocationCounter::During([&] {
        for (int i = 0; i < 100; ++i) {
            moving->Execute();
            lookAt->Execute();
            correction->Execute();
            userInput->Execute();
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(glm::distance(Position(), start), 1.0f);
}

TEST_F(MovementAllocationTest, StandingInTheLobbyAllocatesNothing) {
    Creature({0, 0, 0});
    Frame();
    ASSERT_TRUE(moving->Tween());
    EXPECT_EQ(AllocationsOver(100), 0);
    EXPECT_TRUE(moving->TweenStarted());
}

TEST_F(MovementAllocationTest, WalkingAllocatesNothing) {
    Creature({0, 0, 0});
    input->Direction = {0.5f, 1.0f};
    Frame();
    EXPECT_EQ(AllocationsOver(100), 0);
    EXPECT_FALSE(moving->TweenStarted());
}

} // namespace
