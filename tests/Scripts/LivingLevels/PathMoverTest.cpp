// Path movers driving along straight paths and taking new ones at their ends, and the walkers
// that run along their points once the creature reaches size 13.
#include "Scripts/LivingLevels/LivingFixture.h"

#include "Scripts/Systems/MoveByPathSystem.h"
#include "Scripts/Systems/PathMovingSystem.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace LivingKit;
namespace QM = Platform::QuaternionMath;
namespace VM = Platform::VectorMath;

namespace {

void ExpectNear(glm::vec3 aActual, glm::vec3 aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

class PathMoverTest : public LivingFixture {
protected:
    void SetUp() override {
        LivingFixture::SetUp();
        system = Hivekit::Core::KivEngine::Add<FenwoldGames::PathMovingSystem>(0);
    }
    std::shared_ptr<FenwoldGames::PathMovingSystem> system;
};

struct MoverCase {
    const char* name;
    std::function<void(Zumbrat::PathMover&)> prepare;
    bool moves;
};

TEST_F(PathMoverTest, OnlyActiveMoversWithAPathMove) {
    const MoverCase cases[] = {
        {"active", [](Zumbrat::PathMover&) {}, true},
        {"inactive", [](Zumbrat::PathMover& aMover) { aMover.SetIsActive(false); }, false},
        {"without path", [](Zumbrat::PathMover& aMover) { aMover.MovePath = {}; }, false},
    };
    const auto path = Path("Road", {0, 0, 0}, {0, 0, 100});
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mover = Mover({0, 0, 10}, path, 4.0f);
        const glm::quat turned = QM::Euler(0, 90, 0);
        mover->transform().setRotation(turned);
        c.prepare(*mover);
        Frame(0.25f);
        if (c.moves) {
            // Speed x dt toward the end, facing it.
            ExpectNear(mover->transform().position(), {0, 0, 11});
            EXPECT_TRUE(QM::ApproxEqual(mover->transform().rotation(), QM::Identity()));
        } else {
            ExpectNear(mover->transform().position(), {0, 0, 10});
            EXPECT_TRUE(QM::ApproxEqual(mover->transform().rotation(), turned));
        }
        Platform::Object::DestroyImmediate(mover->gameObject());
    }
}

TEST_F(PathMoverTest, TheWorldStepGoesIntoTheLocalPositionUnderAScaledParent) {
    auto parent = Platform::GameObject::Create("World");
    parent->transform().setLocalScale({2, 2, 2});
    const auto path = Path("Road", {0, 0, 0}, {0, 0, 100});
    auto mover = Mover({0, 0, 5}, path, 6.0f, &parent->transform());
    Frame(0.25f);
    // 1.5 units of local step are 3 units of world step.
    ExpectNear(mover->transform().position(), {0, 0, 13});
}

TEST_F(PathMoverTest, AMoverAtItsEndTakesARandomPathAndStartsAtItsStart) {
    const auto first = Path("First", {0, 0, 0}, {0, 0, 100});
    const auto second = Path("Second", {50, 0, 0}, {50, 0, 100});
    const auto third = Path("Third", {-50, 0, 0}, {-50, 0, 100});
    // Within 5.25 of its end from the start: the first frame moves it on.
    auto mover = Mover({0, 0, 96}, first, 4.0f);
    random->Push(0.5f); // index floor(0.5 x 3) = 1 of the registered paths
    Frame(0.1f);
    EXPECT_EQ(mover->MovePath, second);
    ExpectNear(mover->transform().position(), {50, 0, 0});

    // It travels the new path to its end and is then put at the start of the drawn one.
    random->Push(0.9f); // index 2
    int frames = 0;
    while (mover->MovePath == second && frames < 200) {
        Frame(0.25f);
        ++frames;
    }
    EXPECT_EQ(mover->MovePath, third);
    ExpectNear(mover->transform().position(), {-50, 0, 0});
    // 95 units at one unit a frame, ending within 5.25 of the end.
    EXPECT_EQ(frames, 95);
}

TEST_F(PathMoverTest, WithoutRegisteredPathsAMoverRestartsOnItsOwnPathLoggingOnce) {
    const auto own = Path("Own", {0, 0, 0}, {0, 0, 20}, false);
    auto mover = Mover({0, 0, 10}, own, 4.0f);
    auto other = Mover({0, 0, 12}, own, 4.0f);
    Frames(40, 0.25f);
    EXPECT_EQ(mover->MovePath, own);
    // Back at the start after reaching the end, and moving again.
    EXPECT_LT(mover->transform().position().z, 15.0f);
    EXPECT_GT(mover->transform().position().z, 0.0f);
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
    (void)other;
}

class WalkerTest : public LivingFixture {
protected:
    void SetUp() override {
        LivingFixture::SetUp();
        system = Hivekit::Core::KivEngine::Add<Zumbrat::MoveByPathSystem>(0);
    }
    std::shared_ptr<Zumbrat::MoveByPathSystem> system;
};

// An animator that idles until "Run" takes it to its running state.
Platform::Ref<Platform::Animator> RunAnimator(Platform::GameObject& aObject) {
    auto controller = std::make_shared<Platform::AnimatorController>();
    controller->states = {{"Idle", 0, {}, 1.0f, ""}, {"Run", 0, {}, 1.0f, ""}};
    controller->transitions = {{"Run", 0, "Idle", "Run"}};
    controller->entryState = "Idle";
    auto animator = aObject.AddComponent<Platform::Animator>();
    animator->controller = Platform::Ref<Platform::AnimatorController>(controller);
    return animator;
}

TEST_F(WalkerTest, RunsItsLegsOnAFixedClockAndStopsAtTheLastPoint) {
    auto walker = Walker({0, 0, 0}, {{10, 0, 0}, {10, 0, 10}});
    auto animator = RunAnimator(walker->gameObject());
    walker->Awake(); // takes the animator added after it
    Frame(0.1f);
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    random->Push(0.0f); // no delay
    walker->Panick();
    Frame(0.1f); // the delayed call fires in this frame's framework phase
    ASSERT_TRUE(walker->CanMove);
    Frame(0.0f);
    EXPECT_EQ(animator->CurrentState(0), "Run");
    // 10 units at 20 a second: half a second per leg.
    EXPECT_FLOAT_EQ(walker->_moveToPointDuration, 0.5f);

    // First leg: position from the timer before it advances, so 0, 2, 4, 6, 8 and the leg ends
    // one step short of the point (the zero frame above took no step).
    const float expectedX[] = {0, 2, 4, 6, 8};
    for (float x : expectedX) {
        Frame(0.1f);
        ExpectNear(walker->transform().localPosition(), {x, 0, 0});
    }
    EXPECT_EQ(walker->PointsIndex(), 1);
    // Second leg from (8, 0, 0) to (10, 0, 10).
    const float legLength = VM::Magnitude(glm::vec3(2, 0, 10));
    EXPECT_NEAR(walker->_moveToPointDuration, legLength / 20.0f, 1e-6f);
    int frames = 0;
    while (walker->CanMove && frames < 100) {
        Frame(0.1f);
        ++frames;
    }
    EXPECT_FALSE(walker->CanMove);
    EXPECT_EQ(frames, 6); // timer 0 .. 0.5 over the 0.5099 s leg
    EXPECT_GT(walker->transform().localPosition().z, 9.0f);
    EXPECT_LT(walker->transform().localPosition().z, 10.0f);
    // It looks where it runs, and no trigger is fired at the end.
    EXPECT_GT(QM::Rotate(walker->transform().localRotation(), {0, 0, 1}).z, 0.5f);
    EXPECT_EQ(animator->CurrentState(0), "Run");
}

TEST_F(WalkerTest, StartsAfterItsRandomDelay) {
    auto walker = Walker({0, 0, 0}, {{10, 0, 0}});
    walker->MaxDelayForRun = 2.0f;
    random->Push(0.5f); // 1 s of the 2
    walker->Panick();
    Frames(9, 0.1f);
    EXPECT_FALSE(walker->CanMove);
    Frames(2, 0.1f);
    EXPECT_TRUE(walker->CanMove);
}

TEST_F(WalkerTest, AnEmptyPathIgnoresPanick) {
    auto walker = Walker({0, 0, 0}, {});
    walker->Panick();
    Frames(5, 0.25f);
    EXPECT_FALSE(walker->CanMove);
    EXPECT_EQ(random->Draws(), 0u);
}

TEST_F(WalkerTest, AZeroLengthLegEndsAtOnceWithoutNaN) {
    // On its first point, and the next two points equal.
    auto walker = Walker({3, 0, 0}, {{3, 0, 0}, {3, 0, 8}, {3, 0, 8}});
    const glm::quat facing = QM::Euler(0, 45, 0);
    walker->transform().setLocalRotation(facing);
    walker->Panick();
    Frame(0.1f);
    ASSERT_TRUE(walker->CanMove);
    Frame(0.1f);
    // The zero leg is over in one frame, the rotation kept as there was nowhere to look.
    EXPECT_EQ(walker->PointsIndex(), 1);
    EXPECT_TRUE(QM::ApproxEqual(walker->transform().localRotation(), facing));
    ExpectNear(walker->transform().localPosition(), {3, 0, 0});
    Frames(20, 0.1f);
    EXPECT_FALSE(walker->CanMove);
    const glm::vec3 p = walker->transform().localPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    // One step short of the point, as every leg ends.
    ExpectNear(p, {3, 0, 6});
}

TEST_F(WalkerTest, AWalkerWhosePointsAllLieWhereItStandsStopsInPlace) {
    auto walker = Walker({1, 0, 2}, {{1, 0, 2}, {1, 0, 2}});
    walker->Panick();
    Frames(4, 0.1f);
    EXPECT_FALSE(walker->CanMove);
    ExpectNear(walker->transform().localPosition(), {1, 0, 2});
    EXPECT_TRUE(QM::ApproxEqual(walker->transform().localRotation(), QM::Identity()));
}

TEST_F(WalkerTest, AWalkerDestroyedBeforeItsDelayIsLeftAlone) {
    auto walker = Walker({0, 0, 0}, {{10, 0, 0}});
    random->Push(1.0f);
    walker->Panick();
    Platform::Object::DestroyImmediate(walker->gameObject());
    Frames(20, 0.1f);
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

} // namespace

namespace {

TEST_F(WalkerTest, AGrabbedWalkerStopsAndDoesNotStartLater) {
    auto running = Walker({0, 0, 0}, {{10, 0, 0}});
    running->Panick();
    Frame(0.1f);
    ASSERT_TRUE(running->CanMove);
    static_cast<Zumbrat::IActivatable&>(*running).SetIsActive(false);
    EXPECT_FALSE(running->CanMove);

    auto waiting = Walker({0, 0, 0}, {{10, 0, 0}});
    random->Push(1.0f); // a full second's delay
    waiting->Panick();
    static_cast<Zumbrat::IActivatable&>(*waiting).SetIsActive(false);
    Frames(15, 0.1f);
    EXPECT_FALSE(waiting->CanMove);
    EXPECT_FALSE(running->CanMove);
}

} // namespace
