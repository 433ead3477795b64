// The props of every shipped level are placed at rest, and a body placed at rest sleeps as soon
// as the world knows it rests instead of after the whole rest window. Played for two seconds
// from its load, each level leaves every prop where it lies when every body waits the window,
// to far below what a player can see: all but one within a quarter of a millimetre and a
// hundredth of a degree. The one is a barrel of the third level, an upright capsule on the
// level-wide ground, which waiting out the window takes a kick of a millimetre and a quarter of
// a degree from its one contact point's rounding a third of a second in (rounding that tipped
// such capsules over before contacts resisted rolling); asleep by then, it lies 0.06 mm from
// where it was placed.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/LevelContentTypes.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kPreset = "Zumbrat/Levels/LevelsPreset";
constexpr double kFrame = 1.0 / 64.0;
constexpr int kFrames = 128; // two seconds

struct Prop {
    std::string name;
    glm::vec3 position;
    glm::quat rotation;
};

struct Played {
    std::vector<Prop> props;
    int sleepingSoon = 0; // props asleep a quarter of a second after the load
};

class PropsPlacedAtRestTest : public TestSupport::StaticsFixture {
protected:
    void Start() {
        Zumbrat::RegisterLevelContentTypes();
        Platform::AssetRoot::ClearOverride(); // the game's own assets
        ASSERT_TRUE(Platform::Physics::LoadSettingsFile((Platform::AssetRoot::Root() / Platform::Physics::kSettingsAsset).string()));
    }

    std::vector<std::string> Scenes() {
        ResetContext();
        Start();
        std::vector<std::string> names;
        auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(kPreset);
        if (preset)
            for (const auto& level : preset->levels) names.push_back(level.sceneName);
        return names;
    }

    static std::vector<Platform::Ref<Platform::Rigidbody>> Bodies() {
        std::vector<Platform::Ref<Platform::Rigidbody>> bodies;
        // Kinematic bodies (cars, walkers, falling tables) are moved by their own components.
        for (const auto& body : Platform::SceneManager::FindObjectsOfType<Platform::Rigidbody>(true))
            if (!body->isKinematic()) bodies.push_back(body);
        return bodies;
    }

    // The level loaded into a fresh world and played for two seconds.
    Played Play(const std::string& aScene, bool aRestOnArrival) {
        ResetContext();
        Start();
        Platform::Physics::SceneWorld().setRestOnArrival(aRestOnArrival);
        Played played;
        auto op = Platform::SceneLoader::LoadSceneAsync(aScene);
        int frame = 0;
        for (; frame < 10 && !op->isDone(); ++frame) Platform::PlayerLoop::RunFrames(1, kFrame);
        EXPECT_TRUE(op->isDone() && !op->failed()) << aScene;
        for (; frame < kFrames; ++frame) {
            Platform::PlayerLoop::RunFrames(1, kFrame);
            if (frame == 16)
                for (const auto& body : Bodies()) played.sleepingSoon += body->IsSleeping() ? 1 : 0;
        }
        for (const auto& body : Bodies())
            played.props.push_back(
                {body->name(), body->transform().position(), body->transform().rotation()});
        return played;
    }
};

TEST_F(PropsPlacedAtRestTest, EveryShippedLevelsPropsLieWhereTheyLieWhenEveryBodyWaitsTheRestWindow) {
    const auto scenes = Scenes();
    ASSERT_GE(scenes.size(), 6u);
    float farthest = 0.0f;
    float mostTurned = 0.0f;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        const Played early = Play(scene, true);
        const Played waiting = Play(scene, false);
        ASSERT_EQ(early.props.size(), waiting.props.size());
        ASSERT_FALSE(early.props.empty());
        // Most props sleep within a quarter of a second instead of none.
        EXPECT_EQ(waiting.sleepingSoon, 0);
        EXPECT_GT(early.sleepingSoon, static_cast<int>(early.props.size()) / 2);
        for (std::size_t i = 0; i < early.props.size(); ++i) {
            const Prop& a = early.props[i];
            const Prop& b = waiting.props[i];
            ASSERT_EQ(a.name, b.name);
            const glm::quat turn = a.rotation * glm::inverse(b.rotation);
            const float turned = glm::degrees(2.0f * glm::length(glm::vec3(turn.x, turn.y, turn.z)));
            const float apart = glm::length(a.position - b.position);
            EXPECT_LT(apart, 2e-3f) << a.name;
            EXPECT_LT(turned, 0.2f) << a.name;
            farthest = std::max(farthest, apart);
            mostTurned = std::max(mostTurned, turned);
        }
    }
    RecordProperty("farthest_mm", std::to_string(farthest * 1000.0f));
    RecordProperty("most_turned_degrees", std::to_string(mostTurned));
}

} // namespace
