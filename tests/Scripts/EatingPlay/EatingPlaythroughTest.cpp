// The first shipped level played headless: after tap-to-play the stick steers the creature in
// a widening spiral round the start, and it eats the props it passes and grows.
#include "../Core/GameStartupKit.h"

#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Views/TouchStickView.h"
#include "Support/ScriptedJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GameStartupKit;

namespace {

class EatingPlaythroughTest : public GameFixture {};

TEST_F(EatingPlaythroughTest, TheCreatureEatsItsWayAcrossTheFirstLevelAndGrows) {
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 200));
    const auto provider = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
    ASSERT_TRUE(provider->Player());
    const Platform::Ref<Zumbrat::PickItemCollector> collector = provider->Player()->PickItemCollector;
    ASSERT_TRUE(collector);
    ASSERT_EQ(collector->Collectors().size(), 20u);
    Menu()->Get<Zumbrat::LobbyViewController>()->StartGame();
    // The stick is held at exact directions.
    const auto view = Menu()->Get<Zumbrat::TouchStickController>()->View();
    ASSERT_TRUE(view);
    const auto stick = view->gameObject().AddComponent<TestSupport::ScriptedJoystick>();
    view->Joystick = stick;

    // 40 s of play: the stick turns slowly, so the walk loops outward over the small rings.
    const int frames = 40 * 64;
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) / 64.0f;
        const float angle = 0.5f * t;
        const float push = std::min(1.0f, 0.35f + t / 40.0f);
        stick->Hold(Platform::Vector2(std::sin(angle) * push, std::cos(angle) * push));
        Platform::PlayerLoop::RunFrame(kFrame);
    }
    EXPECT_GE(provider->ItemsLeft(), 5) << "props eaten";
    EXPECT_GE(collector->LastSize, 2) << "size levels grown";
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

} // namespace
