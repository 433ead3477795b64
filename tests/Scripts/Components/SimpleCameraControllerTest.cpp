// The gameplay camera rig: the snap follow onto the creature's camera point, the line test that
// fades the prop in the way, and the play, stopped and boss poses. A small world of boxes, a
// level provider over a creature joined to the engine, and real tweens on the frame clock.
#include "Scripts/Components/SimpleCameraController.h"

#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Core/LevelLoader.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"
#include "Libraries/Essentials/VCam/Scripts/SameAsTargetAim.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Inject/KivInjectContainer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using Platform::GameObject;
using Platform::Ref;
using Platform::Vector3;
using Zumbrat::SimpleCameraController;
namespace Q = Platform::QuaternionMath;

namespace {

// A power of two is exact in binary, so summed frame times carry no rounding error.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kFaded = 0.55f;

// Builds the managers, the rig and the controller, but leaves out the services and the creature,
// since their order of arrival is part of what is tested. A test that wants a follow calls
// AddServices, then Creature, then SetPlayState, and runs a frame.
class SimpleCameraControllerTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        game = GameObject::Create("Game");
        stateManager = game->AddComponent<Zumbrat::StateManager>();
        game->AddComponent<Zumbrat::LevelLoader>();
        levelManager = game->AddComponent<Zumbrat::LevelManager>();
        auto container = std::make_shared<Hivekit::Inject::KivInjectContainer>();
        container->RegisterSingleton(stateManager);
        container->RegisterSingleton(levelManager);
        // The injector is in place before the controller is added, so a lookup made at creation
        // can already resolve both managers.
        Hivekit::Inject::KivInject::SetInjector(container);

        rig = GameObject::Create("Rig");
        camera = GameObject::Create("Camera");
        // The rig carries the follow and the camera holds its pose as a local offset. With an
        // unturned rig, the camera's world position is the rig's position plus PlayPosition.
        camera->transform().SetParent(&rig->transform(), false);
        controller = camera->AddComponent<SimpleCameraController>();
        controller->CameraRig = Platform::RefTo(rig->transform());
        controller->Camera = Platform::RefTo(camera->transform());
        controller->PlayPosition = {0, 2, -10};
        controller->PlayRotation = {10, 0, 0};
        controller->BossPosition = {0, 30, -40};
        controller->BossRotation = {35, 200, 0};
        controller->TransitionDuration = 0.5f;
    }

    void AddServices() {
        // Until this has run, provider is null and Creature skips the refresh.
        provider = Hivekit::Core::KivEngine::Add<Zumbrat::Services>(0)->Get<Zumbrat::LevelProvider>();
        ASSERT_TRUE(provider);
    }
    // A creature at aPosition with its camera point, joined to the engine; the provider caches it.
    Ref<Zumbrat::Player> Creature(Vector3 aPosition) {
        auto stage = GameObject::Create("Stage");
        auto creature = GameObject::Create("Creature");
        creature->transform().SetParent(&stage->transform(), false);
        creature->transform().setPosition(aPosition);
        creature->AddComponent<Hivekit::Core::KivEntity>();
        auto player = creature->AddComponent<Zumbrat::Player>();
        auto point = GameObject::Create("Camera Point");
        // The camera point keeps a zero local offset, so it sits exactly at aPosition, and that is
        // where the tests expect the rig.
        point->transform().SetParent(&creature->transform(), false);
        player->CameraPoint = Platform::RefTo(point->transform());
        // The creature is complete, camera point included, before it joins the engine. The
        // provider is refreshed last, since an earlier refresh would not find it.
        Hivekit::Core::KivEngine::AddEntitiesFromHierarchy(stage->transform());
        if (provider) provider->UpdateReferences();
        return player;
    }
    // A unit box at aPosition; a prop (fadeable, alpha 1) when aPickable.
    Ref<GameObject> Box(Vector3 aPosition, bool aPickable) {
        auto box = GameObject::Create(aPickable ? "Prop" : "Wall");
        box->transform().setPosition(aPosition);
        box->AddComponent<Platform::BoxCollider>()->setSize({1, 1, 1});
        if (aPickable) {
            box->AddComponent<Platform::MeshFilter>();
            box->AddComponent<Platform::MeshRenderer>();
            box->AddComponent<Zumbrat::Pickable>();
        }
        return box;
    }
    static float Alpha(const Ref<GameObject>& aProp) {
        return aProp->GetComponent<Platform::MeshRenderer>()->material()->color().a;
    }
    // The camera 10 units behind and 2 above the target: the line runs along z at height 2.
    void LineFromBehind() {
        AddServices();
        Creature({0, 0, 0});
        controller->SetPlayState();
        Frame();
        ASSERT_EQ(camera->transform().position(), Vector3(0, 2, -10));
    }
    void Frame() { Platform::PlayerLoop::RunFrame(kFrame); }

    Ref<GameObject> game;
    Ref<Zumbrat::StateManager> stateManager;
    Ref<Zumbrat::LevelManager> levelManager;
    Ref<GameObject> rig;
    Ref<GameObject> camera;
    Ref<SimpleCameraController> controller;
    std::shared_ptr<Zumbrat::LevelProvider> provider;
};

TEST_F(SimpleCameraControllerTest, WithoutACreatureNothingIsFollowedAndNoLineIsCast) {
    AddServices();
    const auto prop = Box({0, 1, -2}, true);
    controller->SetPlayState();
    // Several frames give the follow and the line test repeated chances to act; the provider
    // exists but has no creature to offer.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(controller->Target.IsEmpty());
    EXPECT_EQ(rig->transform().position(), Vector3(0));
    EXPECT_EQ(Alpha(prop), 1.0f);
    EXPECT_TRUE(controller->Pickables().empty());
}

TEST_F(SimpleCameraControllerTest, TheFirstLateStepSnapsTheRigOntoTheCameraPointWithoutTurningIt) {
    AddServices();
    const auto player = Creature({3, 1, 7});
    // The creature is not turned, so a follow that copied rotation as well as position would undo
    // these 40 degrees.
    const Platform::Quaternion turned = Q::Euler(0, 40, 0);
    rig->transform().setRotation(turned);
    controller->SetPlayState();
    Frame();
    EXPECT_EQ(controller->Target, player->CameraPoint);
    EXPECT_EQ(rig->transform().position(), Vector3(3, 1, 7));
    EXPECT_TRUE(Q::ApproxEqual(rig->transform().rotation(), turned));

    // A hard snap: wherever the creature goes, the rig is there in the same frame.
    player->transform().setPosition({-5, 2, 11});
    Frame();
    EXPECT_EQ(rig->transform().position(), Vector3(-5, 2, 11));
}

TEST_F(SimpleCameraControllerTest, TheProviderIsFoundEvenWhenTheControllerStartsBeforeTheServices) {
    controller->SetPlayState();
    // The controller has spent its start step without a provider, so the lookup has to be repeated
    // in later frames for the rest of this test to hold.
    Frame(); // the controller's start step: no Services scenario yet
    EXPECT_TRUE(controller->Target.IsEmpty());
    AddServices();
    const auto player = Creature({2, 0, 2});
    // A single frame has to find the provider, take the target and snap the rig.
    Frame();
    EXPECT_EQ(controller->Target, player->CameraPoint);
    EXPECT_EQ(rig->transform().position(), Vector3(2, 0, 2));
}

TEST_F(SimpleCameraControllerTest, TheLineTestFadesOnlyThePropThatStandsFirstInTheWay) {
    struct Placed {
        float z;
        bool pickable;
    };
    struct Case {
        const char* name;
        std::vector<Placed> boxes; // on the line, from the camera (z = -10) to the target (z = 0)
        std::optional<std::size_t> faded;
    };
    // The camera is at z = -10, so the smaller z is hit first. In the second row the box at -6 is
    // 4 away and the one at -3 is 7 away; the nearer one is created last, so creation order cannot
    // explain the result. In the third row the wall is the first hit, and the line does not look
    // behind it for a prop. The last row has only the box that is placed aside in every row.
    const Case cases[] = {
        {"a prop on the line", {{-5, true}}, 0},
        {"two props: only the nearer", {{-3, true}, {-6, true}}, 1},
        {"a wall nearer the camera shields the prop", {{-3, true}, {-7, false}}, std::nullopt},
        {"a prop beside the line", {}, std::nullopt},
    };
    LineFromBehind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> boxes;
        for (const Placed& placed : c.boxes) boxes.push_back(Box({0, 2, placed.z}, placed.pickable));
        // This box spans x from 2.5 to 3.5, clear of the line at x = 0.
        const auto aside = Box({3, 2, -5}, true);
        // Calling the physics step directly gives exactly one line test for the boxes just placed.
        controller->FixedUpdate();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Walls have no renderer, so there is no alpha to read.
            if (!c.boxes[i].pickable) continue;
            // An empty optional equals no index, so in rows without a faded prop each prop is
            // expected at full alpha.
            EXPECT_EQ(Alpha(boxes[i]), c.faded == i ? kFaded : 1.0f) << "box " << i;
        }
        EXPECT_EQ(Alpha(aside), 1.0f);
        ASSERT_EQ(controller->Pickables().size(), c.faded ? 1u : 0u);
        if (c.faded) {
            EXPECT_EQ(&controller->Pickables()[0]->gameObject(), boxes[*c.faded].Get());
        }
        // The rows share one world, so the boxes have to be gone before the next row. Immediate
        // destruction also means the step below meets a list entry whose object no longer exists,
        // and has to drop it.
        for (const auto& box : boxes) Platform::Object::DestroyImmediate(box);
        Platform::Object::DestroyImmediate(aside);
        controller->FixedUpdate();
        EXPECT_TRUE(controller->Pickables().empty());
    }
}

TEST_F(SimpleCameraControllerTest, APropThatStaysInTheWayStaysFadedAndOneThatLeavesIsShownAgain) {
    LineFromBehind();
    const auto prop = Box({0, 2, -5}, true);
    for (int i = 0; i < 8; ++i) {
        Frame(); // at the end of every frame, where it is drawn, it is faded: no flicker
        ASSERT_EQ(Alpha(prop), kFaded) << "frame " << i;
        // The prop is hit again and again, but it must be listed once.
        ASSERT_EQ(controller->Pickables().size(), 1u);
    }
    // The box now spans x from 3.5 to 4.5. The first step whose line misses it restores its alpha
    // and drops it from the list.
    prop->transform().setPosition({4, 2, -5});
    controller->FixedUpdate();
    EXPECT_EQ(Alpha(prop), 1.0f);
    EXPECT_TRUE(controller->Pickables().empty());
}

TEST_F(SimpleCameraControllerTest, AFadedPropDestroyedMeanwhileIsNeverTouchedAgain) {
    LineFromBehind();
    const auto eaten = Box({0, 2, -5}, true);
    controller->FixedUpdate();
    ASSERT_EQ(controller->Pickables().size(), 1u);
    // Removed by the size gap, or unloaded with its level, before the next physics step.
    Platform::Object::DestroyImmediate(eaten);
    const auto next = Box({0, 2, -4}, true);
    // One step has to discard the dead entry without restoring its alpha, and still fade the prop
    // that is now first in the way.
    controller->FixedUpdate();
    ASSERT_EQ(controller->Pickables().size(), 1u);
    EXPECT_EQ(&controller->Pickables()[0]->gameObject(), next.Get());
    EXPECT_EQ(Alpha(next), kFaded);
    Platform::Object::DestroyImmediate(next);
    // The only entry is dead here too, so clearing has to cope with a prop it can no longer
    // restore.
    controller->Clear();
    EXPECT_TRUE(controller->Pickables().empty());
}

TEST_F(SimpleCameraControllerTest, WithoutATargetNothingIsRestored) {
    LineFromBehind();
    const auto prop = Box({0, 2, -5}, true);
    controller->FixedUpdate();
    ASSERT_EQ(Alpha(prop), kFaded);
    // Entering the boss state empties the target at once. The step after it then casts no line,
    // and restoring is tied to that line test.
    controller->SetBossState(1);
    ASSERT_TRUE(controller->Target.IsEmpty());
    controller->FixedUpdate();
    EXPECT_EQ(Alpha(prop), kFaded) << "the prop stays faded until a line test runs again";
    EXPECT_EQ(controller->Pickables().size(), 1u);
}

TEST_F(SimpleCameraControllerTest, ThePlayPoseIsSetAtOnceAndAgainOnEveryCall) {
    // The turned rig separates world from local rotation: a local (10, 0, 0) would leave the
    // camera facing 90 degrees away from the expected pose.
    rig->transform().setRotation(Q::Euler(0, 90, 0));
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        // The camera is knocked out of its pose before each call, so the second call cannot pass
        // by doing nothing because play is already on. No frame runs, so the pose has to be set
        // inside the call.
        camera->transform().setLocalPosition({7, 7, 7});
        camera->transform().setRotation(Q::Euler(0, 0, 45));
        controller->SetPlayState();
        EXPECT_TRUE(controller->IsFollowing());
        EXPECT_EQ(camera->transform().localPosition(), Vector3(0, 2, -10));
        EXPECT_TRUE(Q::ApproxEqual(camera->transform().rotation(), Q::Euler(10, 0, 0)))
            << "the play rotation is the camera's world rotation";
    }
}

TEST_F(SimpleCameraControllerTest, StoppedTheRigStaysAndTheLineTestGoesOn) {
    AddServices();
    const auto player = Creature({0, 0, 0});
    controller->SetPlayState();
    Frame();
    // Stopping ends the follow but keeps the target, unlike the boss state, and the line test
    // needs only the target.
    controller->StopMoving();
    EXPECT_FALSE(controller->IsFollowing());
    player->transform().setPosition({0, 20, 0}); // the time-up jump
    Frame();
    EXPECT_EQ(rig->transform().position(), Vector3(0));
    EXPECT_EQ(controller->Target, player->CameraPoint);
    // The line now runs from the camera up to the creature in the air.
    const auto prop = Box({0, 12, -5}, true);
    // At height 12 the prop is far above the line of the earlier tests, so it is hit only if the
    // line follows the creature's present position while the rig stays at the origin.
    controller->FixedUpdate();
    EXPECT_EQ(Alpha(prop), kFaded);
}

TEST_F(SimpleCameraControllerTest, TheBossTransitionEndsAtTheOriginInTheBossPose) {
    AddServices();
    Creature({6, 0, 9});
    controller->SetPlayState();
    Frame();
    ASSERT_EQ(rig->transform().position(), Vector3(6, 0, 9));
    controller->SetBossState(7);
    // Both changes are visible before any frame runs, so the follow cannot pull the rig back while
    // the tween moves it.
    EXPECT_FALSE(controller->IsFollowing());
    EXPECT_TRUE(controller->Target.IsEmpty());
    Frame();
    // Despite the name this is only one frame in, 1/64 of a second out of 0.5. It has to differ
    // from both ends, which rules out a jump.
    const Vector3 halfway = rig->transform().position();
    EXPECT_NE(halfway, Vector3(6, 0, 9)) << "the rig moves over the transition";
    EXPECT_NE(halfway, Vector3(0));
    // With the frame above this makes 41 frames, about 0.64 seconds against a transition of 0.5,
    // so the tweens have ended.
    for (int i = 0; i < 40; ++i) Frame(); // past TransitionDuration
    EXPECT_TRUE(Platform::VectorMath::ApproxEqual(rig->transform().position(), Vector3(0)));
    EXPECT_TRUE(Platform::VectorMath::ApproxEqual(camera->transform().localPosition(), Vector3(0, 30, -40)));
    // Measuring the angle between the two rotations leaves room for the tween's rounding.
    EXPECT_LT(Q::Angle(camera->transform().localRotation(), Q::Euler(35, 200, 0)), 0.01f);
    EXPECT_TRUE(controller->Target.IsEmpty()) << "the boss state does not follow again";
}

TEST_F(SimpleCameraControllerTest, ABrainThatFollowsTheRigsCameraSeesThisFramesPose) {
    AddServices();
    const auto player = Creature({0, 0, 0});
    auto brainObject = GameObject::Create("Brain");
    // The brain stays inactive while its camera and virtual camera are wired up, so it finds them
    // in place when it is enabled.
    brainObject->SetActive(false);
    auto brain = brainObject->AddComponent<Essentials::VCam::VirtualCameraBrain>();
    auto mainCamera = GameObject::Create("Main Camera");
    brain->mainCamera = mainCamera->AddComponent<Platform::Camera>();
    auto main = GameObject::Create("Main");
    main->transform().SetParent(&brainObject->transform());
    main->AddComponent<Essentials::VCam::HardLockTracker>();
    main->AddComponent<Essentials::VCam::SameAsTargetAim>();
    auto vcam = main->AddComponent<Essentials::VCam::VirtualCamera>();
    // Following and aiming both use the rig's camera, so the main camera should end up with its
    // position and its rotation.
    vcam->follow = Platform::RefTo(camera->transform());
    vcam->lookAt = Platform::RefTo(camera->transform());
    brainObject->SetActive(true);
    // The controller enabled after the brain: by enable order alone the brain would step first.
    camera->SetActive(false);
    // Switching the camera object off and on moves the controller behind the brain in enable
    // order, so the checks below hold only if something other than that order makes the controller
    // step first.
    camera->SetActive(true);

    controller->SetPlayState();
    Frame();
    player->transform().setPosition({5, 0, 3});
    Frame();
    // The creature's (5, 0, 3) plus the play offset (0, 2, -10) gives this position. A main camera
    // that read the rig too early would still be at (0, 2, -10).
    EXPECT_EQ(camera->transform().position(), Vector3(5, 2, -7));
    EXPECT_EQ(mainCamera->transform().position(), Vector3(5, 2, -7)) << "the main camera lags a frame behind the rig";
    EXPECT_TRUE(Q::ApproxEqual(mainCamera->transform().rotation(), Q::Euler(10, 0, 0)));
}

} // namespace
