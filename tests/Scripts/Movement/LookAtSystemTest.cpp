// Lookers turned towards their targets within angle windows, or back to rest.
#include "Scripts/Movement/MovementFixture.h"

#include "Scripts/Components/Common/LookAtComponent.h"

#include "Platform/Math/QuaternionMath.h"

using namespace MovementKit;
namespace QM = Platform::QuaternionMath;

namespace {

struct ClampCase {
    float angle, min, max, expected;
};

class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

// The window is first moved by whole turns to lie nearest the angle, then the angle is clamped
// into it. The result therefore stays in the angle's own turn and is not brought back to 0..360.
TEST_P(ClampAngleTest, ClampsIntoTheWindowShiftedToTheAnglesTurn) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(Zumbrat::LookAtSystem::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// For 200 the window -30..30 moves up one turn to 330..390, which gives 330. For 730 it moves two
// turns to 690..750 and the angle stays as it is. 300 against 0..90 meets 360..450 and stops at
// 360, while 100 needs no shift and stops at 90.
INSTANTIATE_TEST_SUITE_P(Angles, ClampAngleTest,
                         ::testing::Values(ClampCase{350, -30, 30, 350}, ClampCase{200, -30, 30, 330},
                                           ClampCase{10, -30, 30, 10}, ClampCase{-40, -30, 30, -30},
                                           ClampCase{730, -30, 30, 730}, ClampCase{100, 0, 90, 90},
                                           ClampCase{300, 0, 90, 360}));

class LookAtSystemTest : public MovementFixture {
protected:
    // Builds a looker that turns its own transform, up to 90 degrees either way on each axis. With
    // aEntity it is joined to the engine and updated in its own right; without, it is reached only
    // as the ChildLooker of another.
    Platform::Ref<Zumbrat::LookAtComponent> Looker(const char* aName, bool aEntity) {
        auto object = Platform::GameObject::Create(aName);
        auto entity = aEntity ? object->AddComponent<Hivekit::Core::KivEntity>() : nullptr;
        auto looker = object->AddComponent<Zumbrat::LookAtComponent>();
        looker->RotationTransform = Platform::RefTo(object->transform());
        looker->CanRotation = true;
        looker->RotationSpeed = 2.0f;
        looker->MinAngles = {-90, -90, -90};
        looker->MaxAngles = {90, 90, 90};
        // Joined last, when the looker is already on the object and set up.
        if (entity) Hivekit::Core::KivEngine::AddEntity(entity);
        return looker;
    }
    Platform::Ref<Platform::Transform> Point(glm::vec3 aAt) {
        auto object = Platform::GameObject::Create("Target");
        object->transform().setPosition(aAt);
        return Platform::RefTo(object->transform());
    }
    // The angle in degrees without a sign, so it tells how far a looker has turned but not which
    // way.
    static float AngleFromRest(const Platform::Ref<Zumbrat::LookAtComponent>& aLooker) {
        return QM::Angle(aLooker->RotationTransform->localRotation(), QM::Identity());
    }
};

TEST_F(LookAtSystemTest, TurnsTowardsTheTargetAndClampsToTheWindow) {
    auto looker = Looker("Head", true);
    looker->RotationSpeed = 4.0f; // a whole turn in one frame of 0.25 s
    looker->MinAngles = {0, -30, 0};
    looker->MaxAngles = {0, 30, 0};
    // A target along +x asks for a yaw of 90, which the window holds at 30.
    looker->Target = Point({10, 0, 0});
    Frame();
    EXPECT_NEAR(QM::EulerAngles(looker->RotationTransform->localRotation()).y, 30.0f, 1e-3f);

    // With the limit at 120 the same target is inside the window, so the full 90 comes through.
    looker->MaxAngles = {0, 120, 0};
    Frame();
    EXPECT_NEAR(QM::EulerAngles(looker->RotationTransform->localRotation()).y, 90.0f, 1e-3f);
}

// The look rotation is a world-space value; the local mode slerps the local rotation towards it,
// so under a turned parent a local looker ends up turned by the parent as well.
TEST_F(LookAtSystemTest, WorldModeFacesTheTargetAndLocalModeTakesTheLookRotationAsItsLocalOne) {
    auto body = Platform::GameObject::Create("Body");
    body->transform().setRotation(QM::Euler(0, 90, 0));
    auto world = Looker("WorldHead", true);
    auto local = Looker("LocalHead", true);
    local->LocalAxis = true;
    for (const auto& looker : {world, local}) {
        looker->transform().SetParent(&body->transform(), false);
        looker->RotationSpeed = 4.0f; // all the way in one frame of 0.25 s
        looker->Target = Point({10, 0, 0});
    }
    Frame();
    // The target along +x gives a look rotation of yaw 90, which is also the way the body faces.
    // The world looker therefore needs no local turn, while the local one takes 90 on top of the
    // body's 90 and ends at 180.
    EXPECT_TRUE(QM::ApproxEqual(world->RotationTransform->rotation(), QM::Euler(0, 90, 0)));
    EXPECT_TRUE(QM::ApproxEqual(world->RotationTransform->localRotation(), QM::Identity()));
    EXPECT_TRUE(QM::ApproxEqual(local->RotationTransform->localRotation(), QM::Euler(0, 90, 0)));
    EXPECT_TRUE(QM::ApproxEqual(local->RotationTransform->rotation(), QM::Euler(0, 180, 0)));
}

TEST_F(LookAtSystemTest, WithoutTargetTurnsBackToRestTakingEvenAStillChildAlong) {
    auto parent = Looker("Head", true);
    auto child = Looker("Eye", false);
    // The child has no entity and may not rotate, so a turn can only come from its parent. On the
    // way back to rest the parent's flag alone decides.
    child->CanRotation = false;
    parent->ChildLooker = child;
    parent->RotationTransform->setLocalRotation(QM::Euler(0, 90, 0));
    child->RotationTransform->setLocalRotation(QM::Euler(0, 90, 0));
    Frame(); // slerp by 0.25 s x 2 = halfway
    EXPECT_NEAR(AngleFromRest(parent), 45.0f, 1e-2f);
    EXPECT_NEAR(AngleFromRest(child), 45.0f, 1e-2f);
}

TEST_F(LookAtSystemTest, ChildWithoutTargetTakesTheParentsTarget) {
    auto parent = Looker("Head", true);
    auto child = Looker("Eye", false);
    parent->ChildLooker = child;
    // Straight behind the parent and outside its 90-degree window, so the check below asks only
    // that the child has turned, not how far.
    parent->Target = Point({0, 0, -10});
    Frame();
    // The target is written into the child's own field, so it is still there after the frame.
    EXPECT_EQ(child->Target, parent->Target);
    EXPECT_GT(AngleFromRest(child), 1.0f);

    // A looker that may not rotate leaves itself and its child alone.
    parent->CanRotation = false;
    // The child still has a target and may rotate, so only the parent's flag can be holding it
    // still.
    const glm::quat still = child->RotationTransform->localRotation();
    Frame();
    EXPECT_TRUE(QM::ApproxEqual(child->RotationTransform->localRotation(), still));
}

} // namespace
