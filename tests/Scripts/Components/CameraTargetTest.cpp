// The camera target: when its scene starts it hands its targets to the brain's named virtual
// camera and switches the brain to that camera with a blend.
#include "Scripts/Components/CameraTarget.h"

#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"
#include "Libraries/Essentials/VCam/Scripts/StaticAngleAim.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Platform::GameObject;
using Platform::Ref;
using Platform::Vector3;
using namespace Essentials::VCam;

namespace {

// Builds a rig with a camera brain and two virtual cameras, "Lobby" and "Main", and puts the brain
// in the injector, so a test only has to add a target and run a frame.
class CameraTargetTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        auto rig = GameObject::Create("Rig");
        // The rig stays inactive while its children are added, so the brain does not wake before
        // both cameras and their trackers are in place.
        rig->SetActive(false);
        brain = rig->AddComponent<VirtualCameraBrain>();
        brain->mainCamera = cameraObject->AddComponent<Platform::Camera>();
        for (const char* name : {"Lobby", "Main"}) {
            auto object = GameObject::Create(name);
            object->transform().SetParent(&rig->transform());
            object->AddComponent<HardLockTracker>();
            object->AddComponent<StaticAngleAim>();
            object->AddComponent<VirtualCamera>();
        }
        rig->SetActive(true); // the brain wakes on "Lobby", the first
        // The tests never hand the brain to the target themselves. It is registered here, and the
        // first test checks that CamBrain ends up as this same object.
        auto container = std::make_shared<Hivekit::Inject::KivInjectContainer>();
        container->RegisterSingleton(brain);
        Hivekit::Inject::KivInject::SetInjector(container);
    }

    Ref<GameObject> cameraObject = GameObject::Create("Main Camera");
    Ref<VirtualCameraBrain> brain;
};

TEST_F(CameraTargetTest, OnStartItAimsTheNamedCameraAndBlendsToIt) {
    ASSERT_EQ(brain->ActiveCamera()->ID(), "Lobby");
    auto follow = GameObject::Create("Follow");
    follow->transform().setPosition({4, 0, 0});
    auto look = GameObject::Create("Look");
    auto target = GameObject::Create("Target")->AddComponent<Zumbrat::CameraTarget>();
    // The default name already matches the second camera, so this test leaves cameraName alone.
    EXPECT_EQ(target->cameraName, "Main");
    target->follow = Platform::RefTo(follow->transform());
    target->lookAt = Platform::RefTo(look->transform());

    // Lobby stands at x = 0 and Main locks onto the follow object at x = 4, so a quarter of a
    // linear one-second blend puts the real camera at 0 + 4 x 0.25 = 1.
    Platform::PlayerLoop::RunFrame(0.25); // Start, then the brain's late step
    EXPECT_EQ(target->CamBrain, brain);
    const Ref<VirtualCamera> main = brain->GetVirtualCamera("Main");
    EXPECT_EQ(main->follow, target->follow);
    EXPECT_EQ(main->lookAt, target->lookAt);
    EXPECT_EQ(brain->ActiveCamera(), main);
    EXPECT_EQ(brain->PrevCamera()->ID(), "Lobby");
    // Blended (the brain's default: 1 s, linear), not snapped: a quarter of the way after 0.25 s.
    EXPECT_NEAR(cameraObject->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(CameraTargetTest, AnUnknownCameraNameChangesNothing) {
    auto target = GameObject::Create("Target")->AddComponent<Zumbrat::CameraTarget>();
    // The name is set before the first frame because the target looks up its camera in its start
    // step.
    target->cameraName = "Boss";
    Platform::PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(brain->ActiveCamera()->ID(), "Lobby");
    // Both cameras are checked, so a fallback that hands the targets to some other camera would
    // fail here too.
    EXPECT_TRUE(brain->GetVirtualCamera("Lobby")->follow.IsEmpty());
    EXPECT_TRUE(brain->GetVirtualCamera("Main")->follow.IsEmpty());
}

} // namespace
