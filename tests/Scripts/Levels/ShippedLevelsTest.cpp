// The shipped level content: every level of the generated preset loads through the scene
// loader and has what the game needs to play it, its props rest on the ground, and the
// committed files are what the generator writes from its table.
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/Env/PrimitiveLook.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"
#include "Scripts/Components/Player/UserInput.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Triggers/EntityActivatorAction.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Support/GeneratedFiles.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPreset = "Zumbrat/Levels/LevelsPreset";
constexpr int kGroundLayer = 8;
constexpr float kArenaHeight = 10000.0f;
constexpr int kMaxSize = 20;

void VisitTree(Platform::Transform& aTransform, const std::function<void(Platform::GameObject&)>& aVisit) {
    aVisit(aTransform.gameObject());
    for (std::size_t i = 0; i < aTransform.childCount(); ++i) VisitTree(aTransform.GetChild(i), aVisit);
}

// Objects of every loaded scene, active or not.
void VisitAllObjects(const std::function<void(Platform::GameObject&)>& aVisit) {
    for (std::size_t s = 0; s < Platform::SceneManager::sceneCount(); ++s)
        for (const auto& root : Platform::SceneManager::GetSceneAt(s)->GetRootGameObjects())
            VisitTree(root->transform(), aVisit);
}

class ShippedLevelsTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterLevelContentTypes();
        Platform::AssetRoot::ClearOverride(); // the game's own assets
        ASSERT_TRUE(Platform::Physics::LoadSettingsFile((Platform::AssetRoot::Root() / Platform::Physics::kSettingsAsset).string()));
    }

    static void Frames(int aCount) { Platform::PlayerLoop::RunFrames(aCount, 1.0 / 64.0); }

    // Loads a level scene and waits for it; false if it failed.
    bool Load(const std::string& aScene) {
        auto op = Platform::SceneLoader::LoadSceneAsync(aScene);
        for (int i = 0; i < 10 && !op->isDone(); ++i) Frames(1);
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->failed()) << op->error();
        return op->isDone() && !op->failed();
    }
    void Unload(const std::string& aScene) {
        auto op = Platform::SceneLoader::UnloadSceneAsync(aScene);
        for (int i = 0; i < 10 && !op->isDone(); ++i) Frames(1);
        EXPECT_TRUE(op->isDone() && !op->failed());
    }

    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(kPreset);
        if (!preset) return names;
        for (const auto& level : preset->levels) names.push_back(level.sceneName);
        return names;
    }

    template <class T>
    static std::vector<Platform::Ref<T>> All() {
        return Platform::SceneManager::FindObjectsOfType<T>(true);
    }

    // The collider a downward ray from aFrom meets first on the ground layer.
    static Platform::RaycastHit GroundBelow(const glm::vec3& aFrom) {
        Platform::RaycastHit hit;
        Platform::Physics::Raycast(aFrom, glm::vec3(0.0f, -1.0f, 0.0f), hit, 25.0f,
                                   Platform::Physics::LayerBit(kGroundLayer));
        return hit;
    }
};

TEST_F(ShippedLevelsTest, ThePresetListsSixOrMoreLevelsWithOnlyTheFirstATutorial) {
    auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(kPreset);
    ASSERT_TRUE(preset);
    ASSERT_GE(preset->levels.size(), 6u);
    EXPECT_TRUE(preset->defaultLocation);
    int eligible = 0;
    for (const auto& level : preset->levels) {
        EXPECT_TRUE(level.location) << level.sceneName;
        eligible += level.isAllowForRandomSelection ? 1 : 0;
    }
    EXPECT_FALSE(preset->levels.front().isAllowForRandomSelection) << "the tutorial is played once, first";
    EXPECT_GE(eligible, 2) << "two or more random levels keep a level from coming up twice in a row";
}

// Describes a subtree: object names and their component types, depth-first.
std::string Describe(Platform::Transform& aRoot) {
    std::ostringstream out;
    VisitTree(aRoot, [&out](Platform::GameObject& aObject) {
        out << aObject.name() << " [";
        for (const auto& component : aObject.GetComponents<Platform::Component>()) out << typeid(*component).name() << " ";
        out << "]\n";
    });
    return out.str();
}

// Each level is loaded once and checked for everything the game needs to play it. The creature
// it carries must be the shared template's creature, which builds on its own too (without the
// world it rescales, which only a level has).
TEST_F(ShippedLevelsTest, EveryLevelLoadsWithStageCreatureGroundSettingsBossStageAndProps) {
    auto creatureTemplate = Platform::Resources::LoadTemplate("Zumbrat/Creature");
    ASSERT_TRUE(creatureTemplate);
    auto copy = Platform::Instantiate(creatureTemplate);
    ASSERT_TRUE(copy);
    Frames(1); // the Start calls, which plant the feet under the creature's parent, as in a level
    const std::string templateCreature = Describe(copy->transform());
    auto copyPlayer = copy->GetComponentInChildren<Zumbrat::Player>();
    ASSERT_TRUE(copyPlayer && copyPlayer->Scaler);
    EXPECT_FALSE(copyPlayer->Scaler->target);
    Platform::Object::DestroyImmediate(*copy);

    const auto scenes = Scenes();
    ASSERT_GE(scenes.size(), 6u);
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        const std::string& scene = scenes[index];
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Load(scene));

        int stages = 0;
        Platform::GameObject* stage = nullptr;
        VisitAllObjects([&](Platform::GameObject& aObject) {
            if (aObject.name() == "Stage") {
                ++stages;
                stage = &aObject;
            }
        });
        ASSERT_EQ(stages, 1);
        EXPECT_EQ(stage->transform().parent(), nullptr);
        // An entity that joins with the level: an active object under the Stage, with KivEntity.
        auto joins = [stage](const Platform::Component& aComponent) {
            return aComponent.transform().IsChildOf(stage->transform()) && aComponent.gameObject().activeInHierarchy() &&
                   aComponent.gameObject().GetComponent<Hivekit::Core::KivEntity>();
        };

        // Level settings, with the tables filled for every size level.
        auto levels = All<Zumbrat::LevelComponent>();
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_TRUE(joins(*levels[0]));
        EXPECT_EQ(levels[0]->TutorLevel, index == 0);
        ASSERT_TRUE(levels[0]->LevelExperienceConfig && levels[0]->PriceConfig);
        EXPECT_EQ(levels[0]->LevelExperienceConfig->LevelOnWin, kMaxSize);
        const auto& rows = levels[0]->LevelExperienceConfig->ExperienceDatas;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMaxSize));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
            EXPECT_GT(rows[i].MaxExperience, rows[i].PropsExperience);
        }
        const auto& prices = levels[0]->PriceConfig->Prices;
        ASSERT_GE(prices.size(), static_cast<std::size_t>(kMaxSize));
        for (std::size_t i = 0; i < prices.size(); ++i) EXPECT_EQ(prices[i].Level, static_cast<int>(i) + 1);

        // One creature, wired, under a parent of its own, standing on the ground.
        auto players = All<Zumbrat::Player>();
        ASSERT_EQ(players.size(), 1u);
        auto& player = *players[0];
        EXPECT_TRUE(joins(player));
        ASSERT_NE(player.transform().parent(), nullptr);
        EXPECT_NE(player.transform().parent(), &stage->transform()) << "the jump moves the creature's own parent";
        EXPECT_EQ(Describe(*player.transform().parent()), templateCreature);
        EXPECT_TRUE(player.ModelHolder && player.PickItemCollector && player.CameraPoint && player.FootsController &&
                    player.CharacterController && player.Scaler && player.ShootComponent && player.ScaleComponent &&
                    player.ModelScaler);
        EXPECT_TRUE(player.gameObject().GetComponent<Zumbrat::InputData>());
        EXPECT_TRUE(player.gameObject().GetComponent<Zumbrat::UserInput>());
        auto moving = player.gameObject().GetComponent<Zumbrat::MovingComponent>();
        ASSERT_TRUE(moving);
        EXPECT_EQ(moving->GroundLayer, Platform::Physics::LayerBit(kGroundLayer));
        EXPECT_EQ(moving->CharacterController, player.CharacterController);
        EXPECT_FALSE(player.FootsController->TargetPoints.empty());
        for (const auto& point : player.FootsController->TargetPoints) {
            ASSERT_TRUE(point);
            EXPECT_TRUE(point->IsChildOf(*player.transform().parent())) << "the legs' points go along to the arena";
        }
        EXPECT_FALSE(player.FootsController->Foots.empty());
        for (const auto& foot : player.FootsController->Foots) {
            ASSERT_TRUE(foot && foot->Curve);
            EXPECT_TRUE(foot->Curve->StartPoint && foot->Curve->EndPoint && foot->Curve->LineRenderer());
        }
        ASSERT_TRUE(player.Scaler->target && player.Scaler->point);
        EXPECT_FALSE(player.transform().IsChildOf(*player.Scaler->target)) << "the growth rescales the world, not the creature";
        const glm::vec3 start = player.transform().position();
        const auto ground = GroundBelow(start + glm::vec3(0.0f, 1.0f, 0.0f));
        ASSERT_TRUE(ground.collider);
        EXPECT_EQ(ground.collider->gameObject().layer(), kGroundLayer);
        EXPECT_TRUE(ground.collider->transform().IsChildOf(*player.Scaler->target));
        // Walled in on every side by upright walls on the ground layer, so the walk cannot leave.
        for (const glm::vec3 side : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
            Platform::RaycastHit wall;
            ASSERT_TRUE(Platform::Physics::Raycast(start + glm::vec3(0.0f, 1.0f, 0.0f), side, wall,
                                                   Platform::Physics::kInfinity,
                                                   Platform::Physics::LayerBit(kGroundLayer)));
            EXPECT_NEAR(glm::dot(wall.normal, -side), 1.0f, 1e-3f);
            EXPECT_TRUE(wall.collider->transform().IsChildOf(*player.Scaler->target));
        }

        // One boss stage, its arena floor at the arena height.
        auto bossStages = All<Zumbrat::BossStage>();
        ASSERT_EQ(bossStages.size(), 1u);
        EXPECT_TRUE(joins(*bossStages[0]));
        EXPECT_TRUE(bossStages[0]->PickablesParent && bossStages[0]->BossStartPoint);
        EXPECT_FALSE(bossStages[0]->transform().IsChildOf(*player.Scaler->target)) << "the arena is not rescaled";
        const auto arena = GroundBelow(glm::vec3(0.0f, kArenaHeight + 1.0f, 0.0f));
        ASSERT_TRUE(arena.collider);
        EXPECT_NEAR(arena.point.y, kArenaHeight, 1e-3f);

        // Props of every size, each an entity with a look, a collider and a rigid body, worth
        // what the level's table gives their size (so the set-up at play start changes nothing;
        // size 0 has no row and is worth less than size 1). Small ones lie near the start and bigger ones further out, so the
        // level is eaten from the centre outwards: every prop of a size lies farther from the
        // start than every prop two sizes smaller.
        auto props = All<Zumbrat::Pickable>();
        EXPECT_GE(props.size(), 200u);
        std::vector<int> perSize(kMaxSize + 1, 0);
        std::vector<float> nearest(kMaxSize + 1, 1e30f), farthest(kMaxSize + 1, 0.0f);
        for (const auto& prop : props) {
            ASSERT_GE(prop->Size, 0);
            ASSERT_LE(prop->Size, kMaxSize);
            const auto size = static_cast<std::size_t>(prop->Size);
            ++perSize[size];
            // A bonus prop hides itself when it starts and joins only when its trigger shows it.
            if (prop->gameObject().GetComponent<Zumbrat::EntityActivatorAction>())
                EXPECT_FALSE(joins(*prop) || prop->gameObject().activeSelf()) << prop->name();
            else
                EXPECT_TRUE(joins(*prop)) << prop->name();
            EXPECT_TRUE(prop->gameObject().GetComponent<Platform::MeshRenderer>()) << prop->name();
            EXPECT_TRUE(prop->gameObject().GetComponent<Platform::Collider>()) << prop->name();
            EXPECT_TRUE(prop->Rigidbody) << prop->name();
            if (prop->Size >= 1) {
                EXPECT_FLOAT_EQ(prop->Experience, rows[size - 1].PropsExperience) << prop->name();
            } else {
                EXPECT_GT(prop->Experience, 0.0f);
                EXPECT_LT(prop->Experience, rows[0].PropsExperience);
            }
            EXPECT_FLOAT_EQ(prop->ShootScale, 2.0f);
            const glm::vec3 offset = prop->transform().position() - start;
            const float distance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
            nearest[size] = std::min(nearest[size], distance);
            farthest[size] = std::max(farthest[size], distance);
        }
        for (std::size_t size = 0; size <= kMaxSize; ++size) EXPECT_GT(perSize[size], 0) << "size " << size;
        EXPECT_GT(nearest[0], 1.0f) << "the creature starts clear of the props";
        for (std::size_t size = 2; size <= kMaxSize; ++size) EXPECT_GT(nearest[size], farthest[size - 2]) << "size " << size;

        EXPECT_THAT(Messages(Platform::LogType::Error), ::testing::IsEmpty());
        Unload(scene);
    }
}

TEST_F(ShippedLevelsTest, LoosePropsComeToRestOnTheGroundAndSleep) {
    const auto scenes = Scenes();
    ASSERT_FALSE(scenes.empty());
    ASSERT_TRUE(Load(scenes.front()));
    struct Start {
        Platform::Ref<Platform::Rigidbody> body;
        glm::vec3 position;
    };
    std::vector<Start> bodies;
    // Kinematic bodies (cars, walkers, falling tables) are moved by their own components.
    for (const auto& body : All<Platform::Rigidbody>())
        if (!body->isKinematic()) bodies.push_back({body, body->transform().position()});
    ASSERT_GE(bodies.size(), 50u);

    Frames(64 * 4); // four seconds
    int sleeping = 0;
    for (const auto& [body, start] : bodies) {
        const glm::vec3 now = body->transform().position();
        EXPECT_NEAR(now.y, start.y, 0.05f * std::max(1.0f, start.y)) << body->name() << " did not stay on the ground";
        EXPECT_LT(std::abs(now.x - start.x) + std::abs(now.z - start.z), 0.1f * std::max(1.0f, start.y))
            << body->name();
        sleeping += body->IsSleeping() ? 1 : 0;
    }
    EXPECT_EQ(sleeping, static_cast<int>(bodies.size()));
    // Objects that refer to each other are freed by their destruction, so unload what was loaded.
    Unload(scenes.front());
}

// The committed level files are exactly what the generator writes from its table.
TEST_F(ShippedLevelsTest, TheCommittedLevelFilesAreWhatTheGeneratorWrites) {
    int compared = 0;
    TestSupport::CompareGeneratedWithCommitted("tools/levelgen/levelgen.py", compared);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GE(compared, 6 * 3 + 2);
}

} // namespace
