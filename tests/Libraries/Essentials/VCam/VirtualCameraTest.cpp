// Trackers and aims: what they give with and without targets, by mode and step.
#include "Libraries/Essentials/VCam/Scripts/ComposerAim.h"
#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"
#include "Libraries/Essentials/VCam/Scripts/HardLookAtAim.h"
#include "Libraries/Essentials/VCam/Scripts/SameAsTargetAim.h"
#include "Libraries/Essentials/VCam/Scripts/StaticAngleAim.h"
#include "Libraries/Essentials/VCam/Scripts/TransposerTracker.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <cmath>

namespace {

using namespace Essentials::VCam;
using Platform::Quaternion;
using Platform::Vector3;
namespace Q = Platform::QuaternionMath;

// Each component is compared on its own with an absolute tolerance of 1e-4, so rounding from
// quaternion turns passes and a failure names the axis that is off.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-4f);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-4f);
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-4f);
}

// Two objects stand apart from the one that carries the virtual camera. The transform of main is
// the current pose handed to Track and Aim, and target is what the tests assign to follow or
// lookAt. Track and Aim return the new position or rotation, and a test that wants the camera to
// advance has to write the result back itself.
class VirtualCameraTest : public TestSupport::StaticsFixture {
protected:
    // A camera object with a virtual camera and the given tracker and aim, initialised.
    template <class Tracker, class Aim>
    Platform::Ref<VirtualCamera> MakeCamera() {
        auto object = Platform::GameObject::Create("Cam");
        // The parts go on the object before Initialize and are not passed to it, so the virtual
        // camera has to find them on its own object.
        tracker = object->AddComponent<Tracker>();
        aim = object->AddComponent<Aim>();
        auto vcam = object->AddComponent<VirtualCamera>();
        vcam->Initialize(nullptr);
        return vcam;
    }

    Platform::Ref<Platform::GameObject> main = Platform::GameObject::Create("MainCamera");
    Platform::Ref<Platform::GameObject> target = Platform::GameObject::Create("Target");
    // Held by interface so that one fixture serves each pairing. A test that needs the concrete
    // settings casts it down with static_cast, which is valid only for the type given to
    // MakeCamera.
    Platform::Ref<IVcamTrack> tracker;
    Platform::Ref<IVcamAim> aim;
};

TEST_F(VirtualCameraTest, WithoutTargetsEveryPartKeepsTheCameraPoseButStaticAngle) {
    Platform::Transform& cam = main->transform();
    // No component is zero and the rotation is not the identity, so a part that returned the
    // origin or a default rotation would not pass as keeping the pose.
    cam.SetPositionAndRotation(Vector3(1, 2, 3), Q::Euler(10, 20, 30));
    const auto object = Platform::GameObject::Create("Cam");
    Platform::Ref<IVcamTrack> trackers[] = {object->AddComponent<HardLockTracker>(), object->AddComponent<TransposerTracker>()};
    Platform::Ref<IVcamAim> aims[] = {object->AddComponent<HardLookAtAim>(), object->AddComponent<ComposerAim>(),
                                      object->AddComponent<SameAsTargetAim>()};
    // This aim is used without Init below, as its result comes from angles alone and not from a
    // target.
    auto staticAim = object->AddComponent<StaticAngleAim>();
    staticAim->angles = Vector3(0, 90, 0);
    auto vcam = object->AddComponent<VirtualCamera>();
    // Several trackers and aims share one object here, so each is bound with Init by hand instead
    // of through Initialize. The virtual camera has neither follow nor lookAt set, and the step of
    // 1.0 is long enough for an unwanted move to show.
    for (auto& t : trackers) {
        t->Init(vcam.Get());
        ExpectNear(t->Track(cam, 1.0f), Vector3(1, 2, 3));
    }
    for (auto& a : aims) {
        a->Init(vcam.Get());
        EXPECT_TRUE(Q::ApproxEqual(a->Aim(cam, 1.0f), cam.rotation()));
    }
    EXPECT_TRUE(Q::ApproxEqual(staticAim->Aim(cam, 1.0f), Q::Euler(0, 90, 0)));
}

TEST_F(VirtualCameraTest, ACameraWithoutTrackerOrAimKeepsItsPoseAndLogsOnce) {
    auto vcam = Platform::GameObject::Create("Bare")->AddComponent<VirtualCamera>();
    // With a target to follow in place, the unmoved position can only come from the lack of a
    // tracker.
    vcam->follow = target->GetComponent<Platform::Transform>();
    vcam->Initialize(nullptr);
    main->transform().setPosition(Vector3(4, 5, 6));
    // Three rounds ask for both missing parts six times in all, yet two errors are expected, so
    // each complaint is held back after its first time.
    for (int i = 0; i < 3; ++i) {
        ExpectNear(vcam->Track(main->transform(), 1.0f), Vector3(4, 5, 6));
        // The camera was moved but not turned, so the identity is its own rotation.
        EXPECT_TRUE(Q::ApproxEqual(vcam->Aim(main->transform(), 1.0f), Q::Identity()));
    }
    EXPECT_EQ(Messages(Platform::LogType::Error).size(), 2u); // one for the tracker, one for the aim
}

TEST_F(VirtualCameraTest, HardLockTrackerSitsOnItsTarget) {
    auto vcam = MakeCamera<HardLockTracker, StaticAngleAim>();
    target->transform().setPosition(Vector3(7, 8, 9));
    vcam->follow = target->GetComponent<Platform::Transform>();
    // A time step of zero still gives the full target position, which shows that the lock does not
    // ease towards it.
    ExpectNear(vcam->Track(main->transform(), 0.0f), Vector3(7, 8, 9));
}

TEST_F(VirtualCameraTest, TransposerMovesTheStepFractionOfTheGapByMode) {
    // The target at (10, 0, 0), turned 90 degrees about y and pitched 90 about x for the
    // full-rotation case; the offset (0, 2, -4); the camera starts at the origin.
    struct Case {
        TrackerMode mode;
        Vector3 euler;
        // The loop divides this by the followSpeed of 4 to get the time step: 0.5 becomes 0.125
        // seconds, and 0.125 * 4 is half of the gap.
        float step; // followSpeed * dt
        Vector3 expected;
    };
    // WorldPos ignores the target's turn, so the goal is (10, 0, 0) + (0, 2, -4) = (10, 2, -4).
    // Half a step from the origin gives (5, 1, -2), and a step of 2 stops at the goal instead of
    // passing it. In the pitched TargetUp case the offset's height 2 turns into +z and its -4 into
    // +y, which makes (0, 4, 2) and the goal (10, 4, 2).
    const Case cases[] = {
        {TrackerMode::WorldPos, {0, 90, 0}, 0.0f, {0, 0, 0}},
        {TrackerMode::WorldPos, {0, 90, 0}, 0.5f, {5, 1, -2}},
        {TrackerMode::WorldPos, {0, 90, 0}, 1.0f, {10, 2, -4}},
        {TrackerMode::WorldPos, {0, 90, 0}, 2.0f, {10, 2, -4}},
        // Euler(0, 90, 0) turns +z into +x: (0, 2, -4) becomes (-4, 2, 0).
        {TrackerMode::TargetUp, {0, 90, 0}, 1.0f, {6, 2, 0}},
        {TrackerMode::TargetUp, {0, 90, 0}, 0.5f, {3, 1, 0}},
        {TrackerMode::WorldUp, {0, 90, 0}, 1.0f, {6, 2, 0}},
        // Pitched: (0, 0, -4) turned by x 90 is (0, 4, 0); its height is replaced by the offset's.
        {TrackerMode::WorldUp, {90, 0, 0}, 1.0f, {10, 2, 0}},
        {TrackerMode::TargetUp, {90, 0, 0}, 1.0f, {10, 4, 2}},
    };
    auto vcam = MakeCamera<TransposerTracker, StaticAngleAim>();
    auto& transposer = static_cast<TransposerTracker&>(*tracker);
    transposer.offset = Vector3(0, 2, -4);
    // This must stay equal to the divisor applied to c.step in the loop, or the expected fractions
    // no longer hold.
    transposer.followSpeed = 4.0f;
    vcam->follow = target->GetComponent<Platform::Transform>();
    target->transform().setPosition(Vector3(10, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.step);
        transposer.mode = c.mode;
        target->transform().setRotation(Q::Euler(c.euler));
        // Putting the camera back at the origin keeps the cases independent, and each expected
        // value is then simply the fraction times the goal.
        main->transform().setPosition(Vector3(0, 0, 0));
        ExpectNear(vcam->Track(main->transform(), c.step / 4.0f), c.expected);
    }
}

TEST_F(VirtualCameraTest, StaticAngleTurnsAboutZThenXThenY) {
    auto vcam = MakeCamera<HardLockTracker, StaticAngleAim>();
    // Three different angles, so that swapping two axes or the order of the turns changes the
    // result.
    static_cast<StaticAngleAim&>(*aim).angles = Vector3(30, 45, 60);
    const Quaternion q = vcam->Aim(main->transform(), 1.0f);
    // The rightmost factor acts first on a vector, so this product rolls about z, then pitches
    // about x, then turns about y.
    const Quaternion expected = Q::AngleAxis(45, Vector3(0, 1, 0)) * Q::AngleAxis(30, Vector3(1, 0, 0)) * Q::AngleAxis(60, Vector3(0, 0, 1));
    // A quaternion and its negative describe the same rotation, so either sign is accepted.
    EXPECT_TRUE(Q::ApproxEqual(q, expected) || Q::ApproxEqual(q, -expected));
    // Forward: pitched down by 30 degrees, then turned 45 degrees to the right.
    const float c30 = std::cos(glm::radians(30.0f));
    // The roll about z leaves the forward axis alone. The pitch gives (0, -0.5, 0.866), and the 45
    // degree turn shares 0.866 equally between x and z, about 0.612 each.
    ExpectNear(q * Vector3(0, 0, 1), Vector3(c30 * std::sqrt(0.5f), -0.5f, c30 * std::sqrt(0.5f)));
}

TEST_F(VirtualCameraTest, HardLookAtFacesTheTargetAndStaysFiniteOnIt) {
    auto vcam = MakeCamera<HardLockTracker, HardLookAtAim>();
    vcam->lookAt = target->GetComponent<Platform::Transform>();
    target->transform().setPosition(Vector3(0, 0, 5));
    main->transform().setPosition(Vector3(5, 0, 5));
    // From (5, 0, 5) to (0, 0, 5) the direction is (-5, 0, 0), so the turned forward axis has to
    // be (-1, 0, 0).
    ExpectNear(vcam->Aim(main->transform(), 1.0f) * Vector3(0, 0, 1), Vector3(-1, 0, 0));
    // On the target the direction has zero length and cannot be normalised, yet the result must be
    // a usable rotation without NaN.
    main->transform().setPosition(Vector3(0, 0, 5));
    EXPECT_TRUE(Q::ApproxEqual(vcam->Aim(main->transform(), 1.0f), Q::Identity()));
}

TEST_F(VirtualCameraTest, ComposerTurnsTheStepFractionOfTheRemainingAngle) {
    auto vcam = MakeCamera<HardLockTracker, ComposerAim>();
    vcam->lookAt = target->GetComponent<Platform::Transform>();
    target->transform().setPosition(Vector3(10, 0, 0)); // 90 degrees to the right
    Platform::Transform& cam = main->transform();
    const Quaternion goal = Q::Euler(0, 90, 0);
    for (int i = 0; i < 3; ++i) {
        const float before = Q::Angle(cam.rotation(), goal);
        // The result is written back, so the next pass starts from the angle that is left: 90
        // becomes 84.375, then about 79.1, then about 74.2.
        cam.setRotation(vcam->Aim(cam, 1.0f / 64.0f));
        // The factor 4 is the speed the aim has when nothing sets it, so a changed default breaks
        // this line. The tolerance is in degrees.
        EXPECT_NEAR(Q::Angle(cam.rotation(), goal), before * (1.0f - 4.0f / 64.0f), 0.05f);
    }
}

TEST_F(VirtualCameraTest, SameAsTargetLocksOrFollowsSmoothly) {
    auto vcam = MakeCamera<HardLockTracker, SameAsTargetAim>();
    auto& same = static_cast<SameAsTargetAim&>(*aim);
    vcam->lookAt = target->GetComponent<Platform::Transform>();
    target->transform().setRotation(Q::Euler(0, 80, 0));
    // Without a mode set, the aim takes the target's whole rotation even with a time step of zero.
    EXPECT_TRUE(Q::ApproxEqual(vcam->Aim(main->transform(), 0.0f), Q::Euler(0, 80, 0)));
    same.mode = AimMode::Smooth;
    // The camera itself is still at the identity, because the first result was not written back.
    // In smooth mode 0.125 seconds covers half of the 80 degrees.
    EXPECT_NEAR(Q::Angle(vcam->Aim(main->transform(), 0.125f), Q::Identity()), 40.0f, 0.05f);
}

TEST_F(VirtualCameraTest, ADestroyedTargetReadsAsNone) {
    auto vcam = MakeCamera<HardLockTracker, HardLookAtAim>();
    vcam->follow = target->GetComponent<Platform::Transform>();
    // Both references point to the same transform, so one destruction takes away the target of the
    // tracker and of the aim.
    vcam->lookAt = vcam->follow;
    target->transform().setPosition(Vector3(3, 0, 0));
    // The references in the virtual camera are left set on purpose. Having moved the target to (3,
    // 0, 0) first, a position still read from it would differ from the (1, 1, 1) expected below.
    Platform::Object::DestroyImmediate(target);
    main->transform().setPosition(Vector3(1, 1, 1));
    ExpectNear(vcam->Track(main->transform(), 1.0f), Vector3(1, 1, 1));
    EXPECT_TRUE(Q::ApproxEqual(vcam->Aim(main->transform(), 1.0f), Q::Identity()));
}

} // namespace
