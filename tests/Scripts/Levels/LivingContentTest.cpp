// The shipped levels' living props: every level has cars on registered roads, walkers with
// their ways, tables, spinners and shimmering gems, two or more levels have a switch plate, and
// in play the cars drive, the walkers run after their panic and the plate shows its bonus props.
#include "Scripts/Components/Env/FallingTable.h"
#include "Scripts/Components/Env/RotateTransform.h"
#include "Scripts/Components/Env/ShaderPropertyTween.h"
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MoverByPath.h"
#include "Scripts/Components/Path/PathMover.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Nodes/MovePathNode.h"
#include "Scripts/Systems/MoveByPathSystem.h"
#include "Scripts/Systems/PathMovingSystem.h"
#include "Scripts/Triggers/EntityActivatorAction.h"
#include "Scripts/Triggers/TriggerBehaviour.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs against the game's own assets and physics settings. A fatal failure in SetUp makes the test
// framework skip the test body, so no level is played with settings that failed to load.
class LivingContentTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterLevelContentTypes();
        Platform::AssetRoot::ClearOverride();
        ASSERT_TRUE(Platform::Physics::LoadSettingsFile(
            (Platform::AssetRoot::Root() / Platform::Physics::kSettingsAsset).string()));
    }
    // Advances the player loop first and the engine second in each frame. A step of 1/64 second is
    // exact in binary, so 64 frames add up to one second without drift.
    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            Platform::PlayerLoop::RunFrame(1.0 / 64.0);
            Hivekit::Core::KivEngine::Execute();
        }
    }
    // Gives the load at most ten frames. A failure is reported here with the operation's error
    // text, and the returned false lets the caller stop before it looks at a scene that isn't
    // there.
    bool Load(const std::string& aScene) {
        auto op = Platform::SceneLoader::LoadSceneAsync(aScene);
        for (int i = 0; i < 10 && !op->isDone(); ++i) Frames(1);
        EXPECT_TRUE(op->isDone() && !op->failed()) << op->error();
        return op->isDone() && !op->failed();
    }
    // Waits like Load but checks nothing, so an unload still running after ten frames goes
    // unreported here.
    void Unload(const std::string& aScene) {
        auto op = Platform::SceneLoader::UnloadSceneAsync(aScene);
        for (int i = 0; i < 10 && !op->isDone(); ++i) Frames(1);
    }
    // Returns an empty list when the preset can't be loaded. Both tests turn that into a failure
    // through their own assertions, so a missing preset can't pass as a loop over no levels.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        if (auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset"))
            for (const auto& level : preset->levels) names.push_back(level.sceneName);
        return names;
    }
    template <class T>
    static std::vector<Platform::Ref<T>> All() {
        return Platform::SceneManager::FindObjectsOfType<T>(true);
    }
    // False also when the object has no rigidbody, so one check covers both a missing body and one
    // left to the physics simulation.
    static bool Kinematic(const Platform::Component& aComponent) {
        const auto body = aComponent.gameObject().GetComponent<Platform::Rigidbody>();
        return body && body->isKinematic();
    }
};

// Walks through the levels one at a time, unloading each before the next so that the searches by
// type find one level's objects. A failed ASSERT ends the whole test and leaves later levels
// unchecked, while a failed EXPECT lets the walk go on; the trace adds the scene's name to either.
TEST_F(LivingContentTest, EveryLevelHasItsLivingPropsWired) {
    const auto scenes = Scenes();
    ASSERT_GE(scenes.size(), 6u);
    // Counts levels rather than plates: a level with three plates adds one.
    int withPlate = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Load(scene));
        Frames(2); // the start hooks hide the bonus props

        const auto paths = All<Zumbrat::MovePath>();
        ASSERT_GE(paths.size(), 2u);
        for (const auto& path : paths) {
            EXPECT_TRUE(path->gameObject().GetComponent<Hivekit::Core::KivEntity>()) << path->name();
            // Both ends must exist before the next line reads their positions.
            ASSERT_TRUE(path->StartPoint && path->EndPoint);
            // Measures the straight line between the ends, in world units.
            EXPECT_GT(Platform::VectorMath::Distance(path->StartPoint->position(), path->EndPoint->position()), 40.0f);
        }
        const auto movers = All<Zumbrat::PathMover>();
        EXPECT_GE(movers.size(), 2u);
        EXPECT_LE(movers.size(), 3u);
        for (const auto& mover : movers) {
            EXPECT_TRUE(mover->MovePath) << mover->name();
            EXPECT_TRUE(mover->gameObject().GetComponent<Zumbrat::Pickable>()) << mover->name();
            EXPECT_TRUE(Kinematic(*mover)) << mover->name();
        }
        const auto walkers = All<Zumbrat::MoverByPath>();
        EXPECT_GE(walkers.size(), 3u);
        for (const auto& walker : walkers) {
            ASSERT_TRUE(walker->MovingPath) << walker->name();
            EXPECT_GE(walker->MovingPath->Points.size(), 2u);
            for (const auto& point : walker->MovingPath->Points) {
                ASSERT_TRUE(point);
                // With one parent for walker and points, their local positions can be compared
                // directly, and moving that parent shifts the whole route along with the walker.
                EXPECT_EQ(point->parent(), walker->transform().parent()) << "points share the walker's parent space";
            }
            const auto prop = walker->gameObject().GetComponent<Zumbrat::Pickable>();
            ASSERT_TRUE(prop);
            EXPECT_GE(prop->Size, 13) << "edible once they run";
            EXPECT_TRUE(Kinematic(*walker));
        }
        const auto tables = All<Zumbrat::FallingTable>();
        EXPECT_GE(tables.size(), 2u);
        for (const auto& table : tables) {
            // Both bounds are inclusive, so 3 and 10 pass.
            EXPECT_GE(table->LevelToActivate, 3);
            EXPECT_LE(table->LevelToActivate, 10);
            EXPECT_TRUE(Kinematic(*table));
        }
        const auto spinners = All<Zumbrat::RotateTransform>();
        EXPECT_GE(spinners.size(), 1u);
        for (const auto& spinner : spinners) EXPECT_FALSE(spinner->targets.empty());
        const auto glowing = All<Zumbrat::ShaderPropertyTween>();
        EXPECT_GE(glowing.size(), 1u);
        for (const auto& tween : glowing) {
            // Guards the index below; only the first property is examined.
            ASSERT_FALSE(tween->properties.empty());
            EXPECT_TRUE(tween->properties[0].renderer);
            EXPECT_EQ(tween->properties[0].property, "_Emission");
        }

        const auto plates = All<Zumbrat::TriggerBehaviour>();
        if (!plates.empty()) ++withPlate;
        for (const auto& plate : plates) {
            EXPECT_TRUE(plate->isActive);
            // Matches the whole list, so an extra tag fails as surely as a missing one.
            EXPECT_THAT(plate->tags, ::testing::ElementsAre("Player"));
            const auto collider = plate->gameObject().GetComponent<Platform::Collider>();
            ASSERT_TRUE(collider);
            EXPECT_TRUE(collider->isTrigger());
            ASSERT_FALSE(plate->list.empty());
            for (const auto& item : plate->list) {
                ASSERT_TRUE(item.target);
                EXPECT_TRUE(item.target->gameObject().GetComponent<Zumbrat::EntityActivatorAction>());
                EXPECT_FALSE(item.target->gameObject().activeSelf()) << "hidden until the plate is touched";
            }
        }
        // An error logged while loading or in the two frames fails the level even if its wiring
        // looks right.
        EXPECT_THAT(Messages(Platform::LogType::Error), ::testing::IsEmpty());
        Unload(scene);
    }
    EXPECT_GE(withPlate, 2);
}

// The level's creature stands on its plate: the bonus props appear one after another and join
// the engine; the cars drive on along their roads and the walkers run once they panic.
TEST_F(LivingContentTest, InPlayTheCarsDriveTheWalkersRunAndThePlateShowsItsBonus) {
    // The search leaves the first level with a plate loaded and unloads the ones it passes over,
    // so the rest of the test plays in that level without loading it again.
    std::string withPlate;
    for (const std::string& scene : Scenes()) {
        ASSERT_TRUE(Load(scene));
        if (!All<Zumbrat::TriggerBehaviour>().empty()) {
            withPlate = scene;
            break;
        }
        Unload(scene);
    }
    ASSERT_FALSE(withPlate.empty());
    // The start hooks must have hidden the bonus props before the hierarchy goes to the engine;
    // otherwise props already showing would say nothing about the plate.
    Frames(2);
    Hivekit::Core::KivEngine::AddEntitiesFromHierarchy("Stage");
    Hivekit::Core::KivEngine::Add<FenwoldGames::PathMovingSystem>(0);
    Hivekit::Core::KivEngine::Add<Zumbrat::MoveByPathSystem>(0);
    // Asks the engine rather than the scene, so this fails if the roads exist as components but
    // never became nodes.
    const auto registeredPaths = Hivekit::Core::KivEngine::GetNodes<FenwoldGames::MovePathNode>();
    EXPECT_GE(registeredPaths->Count(), 2);

    const auto movers = All<Zumbrat::PathMover>();
    ASSERT_FALSE(movers.empty());
    // Filled in the order of movers, since the check after play pairs the two by index.
    std::vector<glm::vec3> before;
    for (const auto& mover : movers) before.push_back(mover->transform().position());
    const auto walkers = All<Zumbrat::MoverByPath>();
    ASSERT_FALSE(walkers.empty());
    const glm::vec3 walkerStart = walkers[0]->transform().position();
    // All walkers panic, though only the first one's distance is measured.
    for (const auto& walker : walkers) walker->Panick();

    // The level was chosen for having a plate, so index 0 exists.
    const auto plate = All<Zumbrat::TriggerBehaviour>()[0];
    // The references are taken before the plate fires, so the later checks look at the same
    // objects that were hidden.
    std::vector<Platform::Ref<Platform::GameObject>> bonus;
    for (const auto& item : plate->list) bonus.push_back(Platform::RefTo(item.target->gameObject()));
    const auto players = All<Zumbrat::Player>();
    ASSERT_EQ(players.size(), 1u);
    // Puts the player straight onto the plate; the contact has to be noticed in the frames that
    // follow.
    players[0]->transform().setPosition(plate->transform().position());
    // 128 frames are two seconds, so a car must average over 2.5 units a second in a straight line
    // to pass 5, and the walker over half a unit a second to pass 1.
    Frames(64 * 2);

    for (std::size_t i = 0; i < movers.size(); ++i)
        EXPECT_GT(Platform::VectorMath::Distance(movers[i]->transform().position(), before[i]), 5.0f) << movers[i]->name();
    EXPECT_GT(Platform::VectorMath::Distance(walkers[0]->transform().position(), walkerStart), 1.0f);
    // The other test finds plates active after loading, so false here means the touch switched it
    // off.
    EXPECT_FALSE(plate->isActive) << "a once-only plate";
    for (const auto& prop : bonus) {
        EXPECT_TRUE(prop->activeSelf()) << prop->name();
        // Being visible is not enough: the prop's entity must also have been handed to the engine.
        EXPECT_TRUE(prop->GetComponent<Hivekit::Core::KivEntity>()->IsAddedToEngine()) << prop->name();
    }
    EXPECT_THAT(Messages(Platform::LogType::Error), ::testing::IsEmpty());
    Unload(withPlate);
}

} // namespace
