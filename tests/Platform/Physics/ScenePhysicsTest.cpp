// The physics components in a scene, driven by the player loop.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/MeshCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Physics/TriggerListener.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// One frame of this length makes one fixed step, so a count of frames in these tests is also a
// count of physics steps: 150 frames are 3 seconds.
constexpr double kFrame = 0.02;

class ScenePhysicsTest : public TestSupport::StaticsFixture {
protected:
    // The box is 1 high and centred at y -0.5, so its top is at y 0. A unit box or a sphere of
    // radius 0.5 resting on it has its centre at y 0.5, the height the tests expect.
    Ref<GameObject> Ground() {
        auto ground = GameObject::Create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->setSize({100, 1, 100});
        return ground;
    }
};

// Keeps the messages in the order they arrive, each with the name of the other object, so a test
// can compare the whole sequence and notice a repeated or missing one.
struct TriggerLog : Behaviour, ITriggerListener {
    std::vector<std::string> seen;
    void OnTriggerEnter(const Ref<Collider>& aOther) override { seen.push_back("enter " + aOther->name()); }
    void OnTriggerExit(const Ref<Collider>& aOther) override { seen.push_back("exit " + aOther->name()); }
};

TEST_F(ScenePhysicsTest, ColliderUnderAParentScaledEveryFrameFollowsTheScale) {
    auto parent = GameObject::Create("World");
    auto child = GameObject::Create("Prop");
    child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition({2, 0, 0});
    child->AddComponent<BoxCollider>(); // unit box
    for (int frame = 1; frame <= 20; ++frame) {
        // The scale runs from 1.1 to 3. The child's centre is at 2s and its half edge is 0.5s, so
        // at the last frame it spans x 4.5 to 7.5 with its top at y 1.5.
        const float s = 1.0f + 0.1f * static_cast<float>(frame);
        parent->transform().setLocalScale(glm::vec3(s));
        PlayerLoop::RunFrame(kFrame);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({2 * s, 10, 0}, {0, -1, 0}, hit, 20)) << frame;
        EXPECT_NEAR(hit.point.y, 0.5f * s, 2e-3f) << frame;
        EXPECT_EQ(hit.collider->gameObjectRef(), child);
        // Just outside the scaled box on the side nearest the parent's origin: nothing.
        EXPECT_FALSE(Physics::Raycast({1.5f * s - 0.01f, 10, 0}, {0, -1, 0}, 20)) << frame;
    }
}

// The growth shrinks the whole world around the creature for a while: resting props shrink
// with their ground and stay lying on it, then sleep again.
TEST_F(ScenePhysicsTest, RestingPropsShrinkWithTheirWorldAndStayOnTheGround) {
    auto world = GameObject::Create("World");
    auto ground = Ground();
    ground->transform().SetParent(&world->transform(), true);
    auto prop = GameObject::Create("Prop");
    prop->transform().SetParent(&world->transform(), false);
    // Half a unit up puts the unit box directly on the ground, so the wait below is for it to fall
    // asleep, not for it to land.
    prop->transform().setLocalPosition({4, 0.5f, 0});
    prop->AddComponent<BoxCollider>();
    auto body = prop->AddComponent<Rigidbody>();
    PlayerLoop::RunFrames(150, kFrame);
    // The rest of the test is about a body that is already asleep when its parent's scale changes,
    // so it must not go on with one still awake.
    ASSERT_TRUE(body->IsSleeping());

    for (int frame = 1; frame <= 20; ++frame) {
        // The scale falls in steps of 0.025 from 0.975 to 0.5. The ground's top stays at y 0
        // throughout, as its centre and its half height shrink together, while the prop's place on
        // it goes from x 4 to x 2 and its centre from y 0.5 to y 0.25.
        world->transform().setLocalScale(glm::vec3(1.0f - 0.025f * static_cast<float>(frame)));
        PlayerLoop::RunFrame(kFrame);
    }
    PlayerLoop::RunFrames(150, kFrame); // resting bodies fall asleep again after their rest
    EXPECT_NEAR(prop->transform().position().x, 2.0f, 0.02f);
    EXPECT_NEAR(prop->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(prop->transform().lossyScale().x, 0.5f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObjectRef(), prop);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
    EXPECT_TRUE(body->IsSleeping());
}

// No frame is run here, so each query itself has to bring the collider up to date with its
// transform before it searches.
TEST_F(ScenePhysicsTest, QueriesSeeTransformChangesWithoutAStep) {
    auto box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>();
    box->transform().setPosition({0, 0, 5});
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
    box->transform().setPosition({0, 50, 5});
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
}

TEST_F(ScenePhysicsTest, QueriesSeeEveryMovedColliderAmongManyStillOnes) {
    // Many still colliders, then a move of one grandchild's grandparent, one root and one
    // collider that left the world meanwhile and came back: each query sees exactly the moves.
    for (int i = 0; i < 50; ++i) {
        auto still = GameObject::Create("Still");
        still->AddComponent<BoxCollider>();
        // These stand at y 100, clear of every line cast below; they only make the moved colliders
        // a small part of the whole.
        still->transform().setPosition({static_cast<float>(i) * 3.0f, 100, 0});
    }
    auto top = GameObject::Create("Top");
    auto middle = GameObject::Create("Middle");
    middle->transform().SetParent(&top->transform(), false);
    auto leaf = GameObject::Create("Leaf");
    leaf->transform().SetParent(&middle->transform(), false);
    leaf->AddComponent<BoxCollider>();
    auto root = GameObject::Create("Root");
    root->AddComponent<BoxCollider>();
    root->transform().setPosition({0, 0, 20});
    auto away = GameObject::Create("Away");
    away->AddComponent<BoxCollider>();
    away->transform().setPosition({0, 0, 40});
    // This first query brings all colliders up to date, so what follows is seen as changes since a
    // query and not as newly added colliders. The leaf still sits at the origin.
    EXPECT_TRUE(Physics::Linecast({0, 0, -1}, {0, 0, 1}));

    top->transform().setPosition({0, 0, 10});
    root->transform().setPosition({0, 50, 20});
    away->SetActive(false);
    // Moved while inactive, so the change happens when the collider is out of the world. On its
    // return it must be found at z 30 and no longer at z 40, where it was last seen.
    away->transform().setPosition({0, 0, 30});
    EXPECT_FALSE(Physics::Linecast({0, 0, -1}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Linecast({0, 0, 9}, {0, 0, 11}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 19}, {0, 0, 21}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 29}, {0, 0, 31}));
    away->SetActive(true);
    EXPECT_TRUE(Physics::Linecast({0, 0, 29}, {0, 0, 31}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 39}, {0, 0, 41}));
}

TEST_F(ScenePhysicsTest, QueriesSeeMovedCollidersOfEveryKind) {
    // Each kind of collider behind another component on its object: a move of its object, or of
    // its parent, reaches the next query, and its destruction takes it out of the world.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addCollider;
    };
    const std::vector<Case> cases = {
        {"box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(); }},
        {"capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }},
        {"controller", [](GameObject& o) { o.AddComponent<CharacterController>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = GameObject::Create("Parent");
        auto object = GameObject::Create(c.name);
        object->transform().SetParent(&parent->transform(), false);
        // Added before the collider, so that the collider is not the first component the object
        // was given.
        object->AddComponent<TriggerLog>();
        c.addCollider(*object);
        object->transform().setPosition({0, 0, 5});
        EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
        object->transform().setPosition({0, 50, 5});
        EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
        // The object is 50 above its parent, so lowering the parent by 50 brings it back to y 0
        // and into the line, though its own local position has not changed.
        parent->transform().setPosition({0, -50, 0});
        EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
        // Destroying the parent takes the child and its collider along at once, without a frame.
        // It also clears the line for the next kind, whose first check would otherwise be met by
        // this one.
        Object::DestroyImmediate(*parent);
        EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}));
    }
}

TEST_F(ScenePhysicsTest, PropsFallComeToRestAndSleepWithTheirTransforms) {
    Ground();
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < 6; ++i) {
        auto prop = GameObject::Create("Prop");
        // The props stand 2 apart so that they do not touch, and start at heights from 2 to 7. The
        // highest needs a little over a second to land; 400 frames give it 8 seconds to land and
        // fall asleep.
        prop->transform().setPosition({static_cast<float>(i) * 2.0f, 2.0f + static_cast<float>(i), 0});
        if (i % 2 == 0) prop->AddComponent<BoxCollider>();
        else prop->AddComponent<SphereCollider>();
        bodies.push_back(prop->AddComponent<Rigidbody>());
    }
    PlayerLoop::RunFrames(400, kFrame);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_TRUE(bodies[i]->IsSleeping()) << i;
        // Boxes and spheres both rest at 0.5, as each has a half height of 0.5. The check on x
        // below also catches a sphere that rolls away.
        EXPECT_NEAR(bodies[i]->transform().position().y, 0.5f, 0.03f) << i;
        EXPECT_NEAR(bodies[i]->transform().position().x, static_cast<float>(i) * 2.0f, 0.05f) << i;
    }
}

TEST_F(ScenePhysicsTest, RigidbodySettingsAndHitDetails) {
    auto prop = GameObject::Create("Prop");
    prop->transform().setPosition({0, 10, 0});
    auto collider = prop->AddComponent<SphereCollider>();
    auto body = prop->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({0, 0, 10});
    body->setDrag(50);
    PlayerLoop::RunFrame(kFrame);
    // Drag divides the speed: 10 / (1 + 50 * 0.02) = 5. Multiplying by 1 - 50 * 0.02 instead would
    // stop the body dead. The position then moves by the reduced speed, 5 * 0.02 = 0.1.
    EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
    EXPECT_NEAR(prop->transform().position().z, 0.1f, 1e-3f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0.1f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, RefTo(&prop->transform()));

    body->setIsKinematic(true);
    // The body was moving at 5 units a second, so one that was still dynamic would shift by about
    // a tenth in the first frame. Exact equality shows that the steps do not write to a kinematic
    // body's transform.
    const glm::vec3 at = prop->transform().position();
    PlayerLoop::RunFrames(5, kFrame);
    EXPECT_EQ(prop->transform().position(), at);
}

TEST_F(ScenePhysicsTest, TriggerMessagesReachComponentsOfBothObjects) {
    auto zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    zone->GetComponent<BoxCollider>()->setSize({2, 2, 2});
    auto zoneLog = zone->AddComponent<TriggerLog>();

    auto mover = GameObject::Create("Mover");
    mover->transform().setPosition({-5, 0, 0});
    mover->AddComponent<SphereCollider>();
    // Kinematic, so that gravity does not pull the mover off the line it is placed on each frame.
    mover->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto moverLog = mover->AddComponent<TriggerLog>();
    auto secondLog = mover->AddComponent<TriggerLog>();

    // The zone reaches 1 from its centre and the sphere 0.5, so they overlap at x -1, 0 and 1.
    // Those three frames must still give one enter and one exit, not a message for each frame.
    for (int i = 0; i <= 10; ++i) {
        mover->transform().setPosition({-5.0f + static_cast<float>(i), 0, 0});
        PlayerLoop::RunFrame(kFrame);
    }
    EXPECT_EQ(zoneLog->seen, (std::vector<std::string>{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog->seen, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(secondLog->seen, moverLog->seen);
}

TEST_F(ScenePhysicsTest, DeactivatedOrDestroyedObjectsLeaveTheWorld) {
    auto box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>();
    // Without gravity the box stays at the origin, where all the rays below are aimed.
    box->AddComponent<Rigidbody>()->setUseGravity(false);
    // Taken as a base and compared by difference, so the test does not depend on how many
    // colliders the world holds otherwise.
    const std::size_t base = Physics::SceneWorld().colliderCount();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));

    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // Switching off the component alone has the same effect on queries as deactivating its object.
    box->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    box->GetComponent<BoxCollider>()->setEnabled(true);

    Object::Destroy(box);
    // Destroy, unlike DestroyImmediate, is carried out in the course of a frame, so one has to run
    // before the collider is gone and the count has dropped.
    PlayerLoop::RunFrame(kFrame);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_EQ(Physics::SceneWorld().colliderCount(), base - 1);
}

// Eaten props and unloaded levels go as whole subtrees: the colliders below go with them.
TEST_F(ScenePhysicsTest, DeactivatedOrDestroyedParentTakesTheCollidersBelowOutOfTheWorld) {
    auto parent = GameObject::Create("Level");
    auto prop = GameObject::Create("Prop");
    prop->transform().SetParent(&parent->transform(), false);
    prop->AddComponent<BoxCollider>();
    prop->AddComponent<Rigidbody>()->setUseGravity(false);
    const std::size_t base = Physics::SceneWorld().colliderCount();

    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    // Steps run while the subtree is inactive; the prop must still be at the origin when it
    // returns.
    PlayerLoop::RunFrames(3, kFrame);
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));

    Object::Destroy(parent);
    PlayerLoop::RunFrame(kFrame);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_EQ(Physics::SceneWorld().colliderCount(), base - 1);
}

// Eaten props are switched off and come back later as kinematic shots: what was set while
// they were off holds when they are back.
TEST_F(ScenePhysicsTest, BodySettingsMadeWhileInactiveHoldWhenTheObjectComesBack) {
    auto prop = GameObject::Create("Prop");
    prop->transform().setPosition({0, 5, 0});
    prop->AddComponent<SphereCollider>();
    auto body = prop->AddComponent<Rigidbody>();
    prop->SetActive(false);
    body->setIsKinematic(true);
    prop->SetActive(true);
    PlayerLoop::RunFrames(10, kFrame);
    // Ten frames are 0.2 seconds, in which a falling body would drop about 0.2 units, so the exact
    // height shows that the kinematic setting was in force from the first step.
    EXPECT_EQ(prop->transform().position(), glm::vec3(0, 5, 0));

    prop->SetActive(false);
    body->setIsKinematic(false);
    body->setUseGravity(false);
    // The velocity is set while the object is off and must survive its return: 1 unit a second
    // over 0.2 seconds gives z 0.2, and gravity stays off, so y does not change.
    body->setVelocity({0, 0, 1});
    prop->SetActive(true);
    PlayerLoop::RunFrames(10, kFrame);
    EXPECT_NEAR(prop->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(prop->transform().position().z, 0.2f, 1e-3f);
}

TEST_F(ScenePhysicsTest, RigidbodyAddedAfterTheColliderAndRemovedAgain) {
    auto prop = GameObject::Create("Prop");
    prop->transform().setPosition({0, 5, 0});
    auto collider = prop->AddComponent<BoxCollider>();
    PlayerLoop::RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(prop->transform().position().y, 5.0f); // static
    auto body = prop->AddComponent<Rigidbody>();
    PlayerLoop::RunFrames(5, kFrame);
    EXPECT_LT(prop->transform().position().y, 5.0f);
    Object::DestroyImmediate(body);
    const float y = prop->transform().position().y;
    PlayerLoop::RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(prop->transform().position().y, y);
    // Removing the Rigidbody takes only the body away. The collider keeps its id and becomes
    // static again, which is why the height read after the removal no longer changes.
    EXPECT_FALSE(Physics::SceneWorld().HasBody(collider->physicsId()));
}

TEST_F(ScenePhysicsTest, CharacterControllerMovesItsTransform) {
    Ground();
    auto creature = GameObject::Create("Creature");
    creature->transform().setPosition({0, 0.5f, 0});
    auto controller = creature->AddComponent<CharacterController>();
    controller->setCenter({0, 1, 0});
    // The moves add up to 2 units down, well over the 0.5 to the ground, so the last ones push
    // against it. No frame is run: each Move acts on the transform at once.
    for (int i = 0; i < 10; ++i) controller->Move({0, -0.2f, 0});
    EXPECT_TRUE(controller->isGrounded());
    // The capsule's centre is 1 above the transform, which puts its bottom at the transform's
    // height. It stops a skin's width short of the ground instead of touching it.
    EXPECT_NEAR(creature->transform().position().y, controller->skinWidth(), 3e-3f);

    controller->Move({0.5f, -0.2f, 0.25f});
    EXPECT_NEAR(creature->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(creature->transform().position().z, 0.25f, 1e-4f);

    // The transform is the truth: a teleport moves the capsule.
    creature->transform().setPosition({10, 3, 0});
    controller->Move({0.1f, -0.2f, 0});
    EXPECT_NEAR(creature->transform().position().x, 10.1f, 1e-4f);
    // At y 3 there is nothing below to stop the move, so the whole 0.2 is taken. A capsule still
    // at its old place would have been held by the ground.
    EXPECT_NEAR(creature->transform().position().y, 2.8f, 1e-4f);

    // Switched off: silently nothing.
    controller->setEnabled(false);
    const glm::vec3 at = creature->transform().position();
    EXPECT_EQ(controller->Move({1, -0.2f, 0}), Physics::CollisionFlags::None);
    EXPECT_EQ(creature->transform().position(), at);
    creature->SetActive(false);
    EXPECT_EQ(controller->Move({1, -0.2f, 0}), Physics::CollisionFlags::None);
    // Moving a controller that is switched off or on an inactive object must leave no message in
    // the log.
    EXPECT_TRUE(logs.empty());
}

TEST_F(ScenePhysicsTest, ControllerCapsuleFollowsItsObjectsScale) {
    Ground();
    auto holder = GameObject::Create("Holder");
    auto creature = GameObject::Create("Creature");
    creature->transform().SetParent(&holder->transform(), false);
    auto controller = creature->AddComponent<CharacterController>();
    controller->setCenter({0, 1, 0});
    for (int i = 0; i < 5; ++i) controller->Move({0, -0.2f, 0});
    holder->transform().setLocalScale(glm::vec3(3.0f));
    // The capsule takes its new size with this move. At scale 3 its centre is 3 above the
    // transform and its height is 6, so its top is 6 above the transform, which the ray from y 20
    // checks.
    controller->Move({0, -0.2f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_NEAR(hit.point.y, creature->transform().position().y + 6.0f, 3e-3f);
}

TEST_F(ScenePhysicsTest, MeshColliderIsGround) {
    auto floor = GameObject::Create("Floor");
    auto mesh = Physics::TriangleMesh::Create({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    floor->AddComponent<MeshCollider>()->setSharedMesh(mesh);
    floor->transform().setPosition({0, 1, 0});
    RaycastHit hit;
    // The point (1, 1) lies on the diagonal shared by the two triangles, so the hit also shows
    // that there is no gap along that edge. From y 5 down to the floor at y 1 the distance is 4.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(ScenePhysicsTest, StepRunsOncePerFixedStep) {
    auto prop = GameObject::Create("Prop");
    prop->transform().setPosition({0, 10, 0});
    prop->AddComponent<SphereCollider>();
    auto body = prop->AddComponent<Rigidbody>();
    // Three steps use up 0.06 of the frame and 0.0025 is left over. The speed must come from the
    // steps alone, 9.81 * 0.06; one step over the whole frame would give 9.81 * 0.0625.
    PlayerLoop::RunFrame(0.0625); // three fixed steps of 0.02
    ASSERT_EQ(PlayerLoop::fixedStepsLastFrame(), 3);
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.06f, 1e-4f);
}

TEST_F(ScenePhysicsTest, ProjectSettingsNameLayersAndTags) {
    const auto settings = nlohmann::json::parse(R"({
        "gravity": [0, -20, 0],
        "queriesHitTriggers": false,
        "layers": { "8": "Ground", "9": "Player" },
        "ignore": [["Player", "Player"]],
        "tags": ["Boss"] })");
    EXPECT_TRUE(Physics::LoadSettings(settings));
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_EQ(Physics::NameToLayer("Ground"), 8);
    EXPECT_EQ(Physics::GetMask({"Ground", "Player"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(Physics::LayerToName(9), "Player");
    // The ignore list names the pair Player and Player, so layer 9 does not collide with itself,
    // while its pairing with layer 8 is untouched.
    EXPECT_FALSE(Physics::layers().Collides(9, 9));
    EXPECT_TRUE(Physics::layers().Collides(8, 9));
    EXPECT_TRUE(Physics::tags().IsDefined("Boss"));
    // The settings list only Boss as a tag, so Player must be defined without them: loading adds
    // to the known tags and does not replace them.
    EXPECT_TRUE(Physics::tags().IsDefined("Player"));

    // A layer's key must be a number as a whole; the leading 3 is not enough. The entry is refused
    // with a warning and the load reports false.
    EXPECT_FALSE(Physics::LoadSettings(nlohmann::json::parse(R"({ "layers": { "3x": "Bad" } })")));
    EXPECT_FALSE(Messages(LogType::Warning).empty());
}

TEST_F(ScenePhysicsTest, DamagedSettingsWarnWithShortExcerptsAndNeverCrash) {
    // Entries far deeper than a file may be, made in code: the warnings show their start only.
    const auto deep = [] {
        nlohmann::json value = 0;
        // Each turn moves the value into a new array of one element, giving 20000 arrays around a
        // single 0. Moving avoids copying the whole nest again at every level.
        for (int i = 0; i < 20000; ++i) value = nlohmann::json::array({std::move(value)});
        return value;
    };
    nlohmann::json settings = nlohmann::json::object();
    settings["tags"].push_back(deep());
    settings["ignore"].push_back(deep());
    EXPECT_FALSE(Physics::LoadSettings(settings));
    // An excerpt is cut to 40 characters, 37 of the text and three dots. All of them are brackets
    // here, since the nest opens with 20000.
    const std::string excerpt = std::string(37, '[') + "...";
    EXPECT_EQ(Messages(LogType::Warning),
              (std::vector<std::string>{"Physics layers: bad ignore entry " + excerpt, "Tags: skipped " + excerpt}));

    struct Row {
        const char* name;
        std::string text;
        std::string warning;
    };
    // The process id keeps test runs at the same time from writing to each other's file. The path
    // is also part of the expected warnings, so it has to be known before the rows are built.
    const std::string file = (std::filesystem::temp_directory_path() / ("stubwerk-physics-" + std::to_string(::getpid()) + ".json")).string();
    const std::vector<Row> rows = {
        {"OutOfRange", R"({"gravity": [0, -1e400, 0]})",
         "Physics settings: " + file + ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
        {"TooDeep", R"({"tags": )" + std::string(100000, '['),
         "Physics settings: " + file + ": line 1: nested deeper than 128 levels"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row expects exactly one warning, so those of the checks before it have to go first.
        logs.clear();
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the file is loaded.
        std::ofstream(file, std::ios::binary) << row.text;
        EXPECT_FALSE(Physics::LoadSettingsFile(file));
        EXPECT_EQ(Messages(LogType::Warning), std::vector<std::string>{row.warning});
    }
    std::filesystem::remove(file);
}

TEST_F(ScenePhysicsTest, LayerMaskOfTheObjectFiltersQueries) {
    Physics::PhysicsLayers layers;
    layers.SetLayerName(8, "Ground");
    // The names are set in a separate table that takes effect only here; GetMask can turn Ground
    // into bit 8 from this point on.
    Physics::setLayers(layers);
    auto ground = Ground();
    ground->setLayer(8);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::GetMask({"Ground"})));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::LayerBit(0)));

    // A layer change alone, with no transform moved since the last query, is seen by the next.
    ground->setLayer(0);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::LayerBit(0)));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::GetMask({"Ground"})));
}

} // namespace

namespace {

TEST_F(ScenePhysicsTest, ShippedSettingsLoadCleanly) {
    // The path leads to the settings in the source tree and not to a copy made by the test, so an
    // edit to that file that changes these names or the gravity fails here.
    const std::string path = std::string(STUBWERK_SOURCE_DIR) + "/assets/" + Physics::kSettingsAsset;
    ASSERT_TRUE(Physics::LoadSettingsFile(path)) << path;
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(Physics::NameToLayer("Ground"), 8);
    EXPECT_EQ(Physics::NameToLayer("Player"), 9);
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    // A file that is not there makes the load return false. This comes last, after the log has
    // been checked for the good file.
    EXPECT_FALSE(Physics::LoadSettingsFile(path + ".missing"));
}

// The world reads the project's settings from the assets folder on its first use; a project
// without them keeps the defaults and says nothing.
class ProjectSettingsTest : public ScenePhysicsTest {
protected:
    // The asset root has to be replaced before anything asks Physics for a setting, since the file
    // is read on first use. The Settings folder is created here because an output stream creates
    // files but no folders.
    void SetUp() override {
        ScenePhysicsTest::SetUp();
        root = tempDir.path();
        std::filesystem::create_directories(root / "Settings");
        AssetRoot::SetOverride(root);
    }
    TestSupport::TempDir tempDir{"stubwerk-physics-settings"};
    std::filesystem::path root;
};

TEST_F(ProjectSettingsTest, WorldStartsWithTheProjectsSettings) {
    // The file must be written and closed before the first Physics call below, and it is, as the
    // temporary stream ends with the statement. No load is called: asking for the gravity is what
    // reads it.
    std::ofstream(root / Physics::kSettingsAsset)
        << R"({ "gravity": [0, -20, 0], "layers": { "8": "Ground", "9": "Player" }, "ignore": [["Player", "Player"]] })";
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
    EXPECT_EQ(Physics::NameToLayer("Ground"), 8);
    EXPECT_FALSE(Physics::layers().Collides(9, 9));
    EXPECT_TRUE(logs.empty());
}

TEST_F(ProjectSettingsTest, WorldWithoutTheFileKeepsTheDefaults) {
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    // A name that no layer has gives -1, which is no valid layer index.
    EXPECT_EQ(Physics::NameToLayer("Ground"), -1);
    EXPECT_TRUE(logs.empty());
}

} // namespace
