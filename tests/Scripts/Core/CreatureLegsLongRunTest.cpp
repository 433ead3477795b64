// The creature's legs over a long run of the real first level: the sway bound the level
// generator writes is the one the legs use, and after a minute of idling and a minute of walking
// every point of every leg is still near the body and above the ground, for whatever the random
// sources draw (a table of seeds).
#include "GameStartupKit.h"

#include "Platform/UI/EventSystem.h"
#include "Platform/Random/Random.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/Foot.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/Player/WaveAnimation.h"
#include "Scripts/Helpers/Extensions.h"
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>

namespace {

using namespace GameStartupKit;

constexpr int kGroundLayer = 8;
constexpr int kFramesPerSecond = 64;
const glm::ivec2 kScreen{1280, 720};

// The generator's table, as committed beside it.
nlohmann::json LevelTable() {
    std::ifstream in(std::string(STUBWERK_SOURCE_DIR) + "/tools/levelgen/levels.json");
    return nlohmann::json::parse(in);
}

class CreatureLegsLongRunTest : public GameFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Where the feet land (the shuffle source) and how each leg sways and which arc it draws
        // (the platform's source) are drawn at random: both start from the row's seed.
        Platform::Random::InitState(GetParam());
        Zumbrat::Extensions::ShuffleRandom::InitState(GetParam());
        SeedLevelIndex(0);
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 600)) << "the start-up never reached the lobby";
        player = Platform::SceneManager::FindObjectOfType<Zumbrat::Player>();
        ASSERT_TRUE(player && player->FootsController);
        ASSERT_FALSE(player->FootsController->Foots.empty());
    }

    // One frame with the pointer as aDrag has it (or released without one).
    void Frame(const Zumbrat::ScriptedPointerDrag* aDrag = nullptr) {
        if (aDrag)
            if (const auto event = aDrag->EventFor(frame, kScreen))
                Platform::UI::EventSystem::Feed(std::span<const Platform::WindowEvent>(&*event, 1));
        Platform::PlayerLoop::RunFrame(kFrame);
        ++frame;
    }

    struct Reach {
        float farthest = 0.0f;       // from the body's centre
        float deepest = -1e30f;      // below the ground under the point (positive: under it)
    };

    // Every drawn point of every leg against the body and the ground below it.
    Reach Measure() const {
        Reach reach;
        const glm::vec3 body = player->transform().position();
        for (const auto& foot : player->FootsController->Foots) {
            const auto& line = foot->Curve->LineRenderer();
            for (const glm::vec3& point : line->positions()) {
                reach.farthest = std::max(reach.farthest, glm::distance(point, body));
                Platform::RaycastHit ground;
                if (Platform::Physics::Raycast(point + glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), ground, 10.0f,
                                               Platform::Physics::LayerBit(kGroundLayer)))
                    reach.deepest = std::max(reach.deepest, ground.point.y - point.y);
            }
        }
        return reach;
    }

    // Runs aSeconds and keeps the worst reach seen, measured every eighth of a second.
    Reach Run(float aSeconds, const Zumbrat::ScriptedPointerDrag* aDrag) {
        Reach worst;
        const int frames = static_cast<int>(aSeconds * kFramesPerSecond);
        for (int i = 1; i <= frames; ++i) {
            Frame(aDrag);
            if (i % 8 != 0) continue;
            const Reach now = Measure();
            worst.farthest = std::max(worst.farthest, now.farthest);
            worst.deepest = std::max(worst.deepest, now.deepest);
        }
        return worst;
    }

    Platform::Ref<Zumbrat::Player> player;
    long long frame = 0;
};

TEST_P(CreatureLegsLongRunTest, TheLegsSwayWithinTheBoundTheLevelGeneratorWrites) {
    const float written = LevelTable()["legs"]["swayAmplitude"].get<float>();
    EXPECT_FLOAT_EQ(player->FootsController->Amplitude, written);
    for (const auto& foot : player->FootsController->Foots) EXPECT_FLOAT_EQ(foot->WaveAnimation->amplitudeY, written);
}

// A leg is about a body radius and a half long; a leg that reaches much farther, or dips into
// the ground, no longer reads as a leg.
constexpr float kNearBody = 2.0f;
constexpr float kGroundTolerance = 0.02f;

TEST_P(CreatureLegsLongRunTest, AfterAMinuteIdleAndAMinuteWalkingTheLegsStayNearTheBodyAndAboveTheGround) {
    const Reach idle = Run(60.0f, nullptr);
    EXPECT_LT(idle.farthest, kNearBody) << "idle legs reach away from the body";
    EXPECT_LT(idle.deepest, kGroundTolerance) << "idle legs dip into the ground";

    // The drag taps in the lobby (which starts play) and walks the creature in circles with the stick.
    const Zumbrat::ScriptedPointerDrag walk(frame + 1, 60 * kFramesPerSecond);
    const Reach walking = Run(61.0f, &walk);
    EXPECT_EQ(State(), StateEnum::PlayState);
    EXPECT_LT(walking.farthest, kNearBody) << "walking legs reach away from the body";
    EXPECT_LT(walking.deepest, kGroundTolerance) << "walking legs dip into the ground";

    // Let go: the legs settle into their sway again where they stopped.
    const Reach settled = Run(20.0f, nullptr);
    EXPECT_LT(settled.farthest, kNearBody);
    EXPECT_LT(settled.deepest, kGroundTolerance);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CreatureLegsLongRunTest, ::testing::Range<std::int32_t>(1, 9));

} // namespace
