// The camera brain: waking, the update phases, switching, blend rules and blend progression.
#include "Libraries/Essentials/VCam/Scripts/CustomBlends.h"
#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"
#include "Libraries/Essentials/VCam/Scripts/StaticAngleAim.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Essentials::VCam;
using Platform::Vector3;
namespace Q = Platform::QuaternionMath;

// Builds a small scene for each fixture test: an inactive rig object that carries the brain, a
// separate object with the real camera the brain drives, and virtual cameras parented under the
// rig. Cameras and start settings go in while the rig is inactive; activating it then makes the
// brain collect the cameras and pick one. After that a test switches cameras and advances the
// brain through UpdateCameras or the loop hooks, and reads the outcome from the real camera's
// transform and lens values. The rule lookup of CustomBlends is tested on its own, without a
// scene.
class VirtualCameraBrainTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        rig->SetActive(false); // fields are set before the brain wakes
        brain = rig->AddComponent<VirtualCameraBrain>();
        // The real camera sits outside the rig, so switching the rig off and on does not touch its
        // object.
        brain->mainCamera = cameraObject->AddComponent<Platform::Camera>();
    }

    // A virtual camera under the rig that sits at aPosition and looks along aYaw.
    Platform::Ref<VirtualCamera> AddCamera(const std::string& aName, Vector3 aPosition, float aYaw, bool aActive = true) {
        auto object = Platform::GameObject::Create(aName);
        object->transform().SetParent(&rig->transform());
        object->SetActive(aActive);
        auto anchor = Platform::GameObject::Create(aName + " anchor");
        // The anchor has no parent, so this is a world position; the tracker takes the virtual
        // camera there through follow.
        anchor->transform().setPosition(aPosition);
        object->AddComponent<HardLockTracker>();
        object->AddComponent<StaticAngleAim>()->angles = Vector3(0, aYaw, 0);
        auto vcam = object->AddComponent<VirtualCamera>();
        vcam->follow = anchor->GetComponent<Platform::Transform>();
        // Kept in the order of the AddCamera calls, so anchors[1] moves the second camera.
        anchors.push_back(anchor);
        return vcam;
    }
    void Wake() { rig->SetActive(true); }
    Platform::Transform& cam() { return cameraObject->transform(); }

    Platform::Ref<Platform::GameObject> rig = Platform::GameObject::Create("Rig");
    Platform::Ref<Platform::GameObject> cameraObject = Platform::GameObject::Create("MainCamera");
    Platform::Ref<VirtualCameraBrain> brain;
    std::vector<Platform::Ref<Platform::GameObject>> anchors;
};

TEST_F(VirtualCameraBrainTest, WakingFindsInactiveCamerasAndTheStartCameraByName) {
    AddCamera("A", {}, 0);
    auto b = AddCamera("B", {}, 0, false);
    // B is both inactive and second in the list, so neither a search of active objects nor a
    // fallback to the first camera could pass here.
    brain->startCamera = b;
    Wake();
    ASSERT_TRUE(brain->IsAwake());
    EXPECT_EQ(brain->Cameras().size(), 2u);
    EXPECT_EQ(brain->ActiveCamera(), b);
    // Before any switch the previous camera equals the active one.
    EXPECT_EQ(brain->PrevCamera(), b);
    // Waking reverses both flags set above: B was added inactive and is now on, A was added active
    // and is now off.
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(brain->Cameras()[0]->gameObject().activeSelf());
}

TEST_F(VirtualCameraBrainTest, AnUnknownStartCameraFallsBackToTheFirst) {
    auto a = AddCamera("A", {}, 0);
    AddCamera("B", {}, 0);
    // Created without a parent, so it is not among the cameras under the rig.
    auto stranger = Platform::GameObject::Create("Elsewhere")->AddComponent<VirtualCamera>();
    brain->startCamera = stranger;
    Wake();
    EXPECT_EQ(brain->ActiveCamera(), a);
}

TEST_F(VirtualCameraBrainTest, ABrainWithoutCamerasRefusesToWakeWithOneError) {
    Wake();
    EXPECT_FALSE(brain->IsAwake());
    // Three frames and a switch request after the failed wake must not log again; the count below
    // covers all of them.
    for (int i = 0; i < 3; ++i) Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    brain->ChangeCamera("A");
    EXPECT_EQ(Messages(Platform::LogType::Error).size(), 1u);
}

TEST_F(VirtualCameraBrainTest, OnlyThePhaseItsModeNamesMovesTheCamera) {
    struct Case {
        CameraUpdateMode mode;
        void (VirtualCameraBrain::*hook)();
    };
    // Pairs each mode with its hook; the nested loops try all nine combinations, of which three
    // may move the camera.
    const Case phases[] = {{CameraUpdateMode::FixedStep, &VirtualCameraBrain::FixedUpdate},
                           {CameraUpdateMode::PerFrame, &VirtualCameraBrain::Update},
                           {CameraUpdateMode::LateFrame, &VirtualCameraBrain::LateUpdate}};
    AddCamera("A", {1, 2, 3}, 0);
    Wake();
    for (const Case& chosen : phases) {
        brain->mode = chosen.mode;
        for (const Case& phase : phases) {
            SCOPED_TRACE(static_cast<int>(chosen.mode) * 10 + static_cast<int>(phase.mode));
            // Back to the origin before each hook, so a move made by an earlier one cannot count
            // for this one.
            cam().setPosition(Vector3(0));
            (brain.Get()->*phase.hook)();
            EXPECT_EQ(cam().position() == Vector3(1, 2, 3), phase.mode == chosen.mode);
        }
    }
}

TEST_F(VirtualCameraBrainTest, ABlendProgressesOnItsClockAndRunsTheCallbackOnce) {
    AddCamera("A", {0, 0, 0}, 0);
    AddCamera("B", {8, 0, 0}, 90);
    Wake();
    brain->mainCamera->fieldOfView = 40.0f;
    brain->GetVirtualCamera("B")->fov = 80.0f;
    // Settles the real camera on A first, so the blend starts from x = 0 with no rotation.
    brain->UpdateCameras(0.25f); // tracking A
    int calls = 0;
    brain->OnBlendingCompete([&] { ++calls; });
    brain->ChangeCamera("B"); // default: 1 s, linear
    // Each 0.25 s step covers a quarter of the blend: 2 of 8 units, 22.5 of 90 degrees and 10 of
    // the 40 degrees of field of view. The fifth step stays at the end values.
    const float expected[] = {2, 4, 6, 8, 8};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        // Checked before the update, so on the last pass it shows that four steps reached B's
        // position without running the callback.
        EXPECT_EQ(calls, 0);
        brain->UpdateCameras(0.25f);
        EXPECT_NEAR(cam().position().x, expected[step], 1e-4f);
        EXPECT_NEAR(Q::Angle(cam().rotation(), Q::Identity()), 22.5f * std::min(step + 1, 4), 0.05f);
        EXPECT_NEAR(brain->mainCamera->fieldOfView, 40.0f + 10.0f * std::min(step + 1, 4), 1e-3f);
    }
    EXPECT_EQ(calls, 1); // on the fifth step, when the timer (1.25) passed the time
    // A jump to 20 within one step proves that no blend is left to smooth it.
    anchors[1]->transform().setPosition(Vector3(20, 0, 0));
    brain->UpdateCameras(0.25f); // tracks directly again
    EXPECT_NEAR(cam().position().x, 20.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(VirtualCameraBrainTest, SwitchingToTheActiveOrAnUnknownCameraDoesNothing) {
    auto a = AddCamera("A", {0, 0, 0}, 0);
    AddCamera("B", {8, 0, 0}, 0);
    Wake();
    // Changed after waking, so a switch that wrongly reapplied A's lens would show up as a near
    // plane of 2 instead of 0.3.
    a->near = 2.0f;
    int calls = 0;
    brain->OnBlendingCompete([&] { ++calls; });
    brain->ChangeCamera("A");
    brain->ChangeCamera("Nobody");
    brain->UpdateCameras(0.25f);
    EXPECT_EQ(brain->ActiveCamera(), a);
    EXPECT_EQ(brain->PrevCamera(), a);
    EXPECT_FLOAT_EQ(brain->mainCamera->nearClipPlane, 0.3f);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(cam().position().x, 0.0f, 1e-6f); // tracked, not blended
    // An unknown name is ignored silently.
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
}

TEST_F(VirtualCameraBrainTest, ASnapMovesAtOnceAndKeepsTheFieldOfView) {
    AddCamera("A", {0, 0, 0}, 0);
    auto b = AddCamera("B", {8, 0, 0}, 0);
    b->mode = CameraMode::Orthographic;
    b->near = 1.0f;
    b->far = 50.0f;
    b->fov = 90.0f;
    Wake();
    // With false the move happens inside ChangeCamera; no UpdateCameras call follows before the
    // checks.
    brain->ChangeCamera("B", false);
    EXPECT_NEAR(cam().position().x, 8.0f, 1e-6f);
    // B asks for 90, yet a snap leaves the field of view at 60 while the projection and both clip
    // planes are taken over.
    EXPECT_FLOAT_EQ(brain->mainCamera->fieldOfView, 60.0f);
    EXPECT_TRUE(brain->mainCamera->orthographic);
    EXPECT_FLOAT_EQ(brain->mainCamera->nearClipPlane, 1.0f);
    EXPECT_FLOAT_EQ(brain->mainCamera->farClipPlane, 50.0f);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(brain->GetVirtualCamera("A")->gameObject().activeSelf());
    // Values under 1 degree are raised to 1.
    brain->SetFov(0.5f);
    EXPECT_FLOAT_EQ(brain->mainCamera->fieldOfView, 1.0f);
}

TEST_F(VirtualCameraBrainTest, ARuleOfTimeZeroCompletesOnTheFirstStep) {
    AddCamera("A", {0, 0, 0}, 0);
    AddCamera("B", {8, 0, 0}, 0);
    auto rules = std::make_shared<CustomBlends>();
    rules->defaultData.time = 0.0f;
    brain->customBlends = rules;
    Wake();
    brain->ChangeCamera("B");
    // One step of 1/64 s already exceeds a time of zero, so the full 8 units are covered at once.
    brain->UpdateCameras(1.0f / 64.0f);
    EXPECT_NEAR(cam().position().x, 8.0f, 1e-5f);
}

TEST(CustomBlendsTest, GetPrefersExactThenFirstWildcardThenDefault) {
    auto rule = [](std::string aFrom, std::string aTo, float aTime) {
        BlendData d;
        d.from = std::move(aFrom);
        d.to = std::move(aTo);
        d.time = aTime;
        return d;
    };
    struct Case {
        std::vector<BlendData> rules;
        float expected;
    };
    // All cases ask for A to B. The first two hold the same one-sided wildcards in swapped order,
    // and the earlier rule wins; an exact rule wins even from last place. A rule with both sides
    // "Any" does not match, nor does a reversed or half-matching one, so those fall to the
    // default.
    const Case cases[] = {
        {{rule("Any", "B", 1), rule("A", "Any", 2)}, 1},
        {{rule("A", "Any", 2), rule("Any", "B", 1)}, 2},
        {{rule("Any", "B", 1), rule("A", "Any", 2), rule("A", "B", 3)}, 3},
        {{rule("Any", "Any", 4)}, 9},
        {{rule("B", "A", 5), rule("A", "C", 6)}, 9},
        {{}, 9},
    };
    for (const Case& c : cases) {
        CustomBlends blends;
        // No rule uses 9, so that result can only come from the default.
        blends.defaultData.time = 9;
        blends._blends = c.rules;
        EXPECT_FLOAT_EQ(blends.Get("A", "B").time, c.expected);
    }
}

} // namespace
