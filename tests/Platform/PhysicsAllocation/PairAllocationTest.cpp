// A warm physics step allocates nothing when a moving object comes near resting props it has not
// met before: each prop's list of the objects it is paired with has room for them from its
// joining. This program counts every operator new.
#include "Platform/Physics/PhysicsWorld.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

using namespace Platform::Physics;
using TestSupport::AllocationCounter;

namespace {

constexpr float kStep = 0.02f;
constexpr int kPropsPerSide = 40;
constexpr float kSpacing = 1.5f;

// Two rows of crates along the z axis, a tenth of a millimetre into the ground (so they rest
// and sleep at once), with a lane between them for a walker: a kinematic capsule that passes
// each crate 2 cm from its face, close enough to be paired with it (which wakes it, as a
// kinematic body wakes what it is paired with) without touching it.
class LaneOfProps : public ::testing::Test {
protected:
    void SetUp() override {
        ColliderDesc ground;
        ground.shape = ShapeDesc::Box({200, 1, 200});
        ground.pose.position = {0, -0.5f, 0};
        world.CreateCollider(ground);
        for (int i = 0; i < kPropsPerSide; ++i) {
            for (const float side : {-1.0f, 1.0f}) {
                ColliderDesc crate;
                crate.shape = ShapeDesc::Box({1, 1, 1});
                crate.pose.position = {side * 0.82f, 0.5f - 1e-4f, kSpacing * static_cast<float>(i)};
                const ColliderId id = world.CreateCollider(crate);
                world.AttachBody(id, BodyDesc{});
                props.push_back(id);
            }
        }
        ColliderDesc capsule;
        capsule.shape = ShapeDesc::Capsule(0.3f, 1.8f, CapsuleDirection::Y);
        capsule.pose.position = {0, 0.95f, -2.0f};
        walker = world.CreateCollider(capsule);
        BodyDesc kinematic;
        kinematic.isKinematic = true;
        world.AttachBody(walker, kinematic);
        for (int i = 0; i < 10; ++i) world.Step(kStep);
    }

    // Walks the capsule aSteps steps along the lane at 1.5 m/s, marking the crates it wakes.
    void Walk(int aSteps) {
        for (int i = 0; i < aSteps; ++i) {
            z += 1.5f * kStep;
            world.setPose(walker, Pose{{0, 0.95f, z}, {}});
            world.Step(kStep);
            for (const ColliderId id : world.awakeBodies())
                for (std::size_t k = 0; k < props.size(); ++k)
                    if (props[k] == id) woken[k] = true;
        }
    }

    int Woken() const {
        int count = 0;
        for (const bool w : woken) count += w ? 1 : 0;
        return count;
    }

    PhysicsWorld world;
    std::vector<ColliderId> props;
    std::vector<bool> woken = std::vector<bool>(2 * kPropsPerSide, false);
    ColliderId walker;
    float z = -2.0f;
};

TEST_F(LaneOfProps, MeetingPropsItHasNotMetAllocatesNothingOnceWarm) {
    for (const ColliderId id : props) ASSERT_TRUE(world.IsSleeping(id));
    // Past the first few crates: the walker's own lists and the step's scratch are warm.
    Walk(400);
    const int warm = Woken();
    ASSERT_GT(warm, 0);
    ASSERT_LT(z, kSpacing * 10.0f);
    // Past the next thirty pairs of crates, each met for the first time.
    EXPECT_EQ(AllocationCounter::During([&] { Walk(1500); }), 0);
    EXPECT_GE(Woken() - warm, 60);
    for (const ColliderId id : props) EXPECT_LT(world.pose(id).position.y, 0.5f) << "passed beside, not knocked over";
}

} // namespace
