// The game scenarios' fixed contents and the order their systems run in each frame.
#include "Scripts/Core/GameStartupKit.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteFixedSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteLateSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Scripts/Systems/BossBattleSystem.h"
#include "Scripts/Systems/BossSpawnSystem.h"
#include "Scripts/Systems/ClearSystem.h"
#include "Scripts/Systems/CollectItemSystem.h"
#include "Scripts/Systems/CorrectInputDataSystem.h"
#include "Scripts/Systems/FallTableSystem.h"
#include "Scripts/Systems/FindPickableSystem.h"
#include "Scripts/Systems/Gameplay.h"
#include "Scripts/Systems/InitLevelSystem.h"
#include "Scripts/Systems/InstantEffectSystem.h"
#include "Scripts/Systems/InstantSoundSystem.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/LookAtSystem.h"
#include "Scripts/Systems/MoveByPathSystem.h"
#include "Scripts/Systems/MoveCollectedItemSystem.h"
#include "Scripts/Systems/MovingSystem.h"
#include "Scripts/Systems/PathMovingSystem.h"
#include "Scripts/Systems/PickablesRemoveByLevelSystem.h"
#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/ScalePlayerSystem.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/TaskService.h"
#include "Scripts/Systems/UpgardeSkillsService.h"
#include "Scripts/Systems/UserInputSystem.h"
#include "Scripts/Systems/WalletService.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"

#include <gtest/gtest.h>

#include <string_view>
#include <typeindex>

namespace {

using namespace GameStartupKit;
using Hivekit::Core::KivEngine;

// The key for a class named in an expected list, comparable with the type found on a live system.
template <class T>
std::type_index Type() {
    return std::type_index(typeid(T));
}

// Lists a scenario's systems with their priorities in the order they were added, which is not the
// order they run in.
template <class Scenario>
std::vector<std::pair<std::type_index, int>> Contents(const Scenario& aScenario) {
    std::vector<std::pair<std::type_index, int>> out;
    // typeid of the dereferenced pointer gives the concrete class of the system, not the interface
    // it is stored as.
    for (const auto& entry : aScenario.AddedSystems()) out.emplace_back(std::type_index(typeid(*entry.system)), entry.priority);
    return out;
}

// The systems the two game scenarios step in each frame, in the order they step them.
class FrameSteps final : public Hivekit::Core::IWalkObserver {
public:
    // The engine reports each step here. Other phases are dropped, and so are steps of scenarios
    // with other names, such as the root, so that the list holds just the two under test.
    void OnStep(const Hivekit::Core::KivBaseScenario& aScenario, Hivekit::Core::KivPhase aPhase,
                const Hivekit::Core::ISystem& aSystem) override {
        if (aPhase != Hivekit::Core::KivPhase::Execute) return;
        if (aScenario.Name() == "Gameplay" || aScenario.Name() == "Services") steps.emplace_back(typeid(aSystem));
    }
    std::vector<std::type_index> steps;
};

class ScenarioOrderTest : public GameFixture {
protected:
    // The engine holds a plain pointer to frameSteps, which dies with the fixture, so it is taken
    // back before the base class tears the game down. For a test that set no observer this changes
    // nothing.
    void TearDown() override {
        KivEngine::Scenario().SetWalkObserver(nullptr);
        GameFixture::TearDown();
    }
    FrameSteps frameSteps;
};

TEST_F(ScenarioOrderTest, ServicesAndGameplayAddTheirSystemsInTheirFixedOrder) {
    LoadStartScene();
    using Zumbrat::Gameplay;
    namespace Z = Zumbrat;
    // All services share priority 0, so the order of adding alone decides their order in a frame.
    const std::vector<std::pair<std::type_index, int>> services{
        {Type<Z::SaveLoadService>(), 0}, {Type<Z::TaskService>(), 0},          {Type<Z::ProgressService>(), 0},
        {Type<Z::LevelProvider>(), 0},   {Type<Z::LevelTimeService>(), 0},     {Type<Z::UpgardeSkillsService>(), 0},
        {Type<Z::WalletService>(), 0}};
    // Only the sound and effect systems have a priority of their own, 100 and 99. For the other
    // sixteen, moving an entry here also moves its step in the frame, since equal priorities run
    // in reverse order of adding.
    const std::vector<std::pair<std::type_index, int>> gameplay{
        {Type<Z::InstantSoundSystem>(), 100},     {Type<Z::InstantEffectSystem>(), 99},
        {Type<Z::ClearSystem>(), 0},              {Type<Z::UserInputSystem>(), 0},
        {Type<Z::CorrectInputDataSystem>(), 0},   {Type<Z::LookAtSystem>(), 0},
        {Type<Z::MovingSystem>(), 0},             {Type<FenwoldGames::PathMovingSystem>(), 0},
        {Type<Z::FindPickableSystem>(), 0},       {Type<Z::PickablesRemoveByLevelSystem>(), 0},
        {Type<Z::CollectItemSystem>(), 0},        {Type<Z::MoveCollectedItemSystem>(), 0},
        {Type<Z::ScalePlayerSystem>(), 0},        {Type<Z::FallTableSystem>(), 0},
        {Type<Z::InitLevelSystem>(), 0},          {Type<Z::BossSpawnSystem>(), 0},
        {Type<Z::BossBattleSystem>(), 0},         {Type<Z::MoveByPathSystem>(), 0}};
    // Type and priority are compared in pairs, so a system added, dropped, moved or given another
    // priority fails the test.
    EXPECT_EQ(Contents(*KivEngine::Get<Z::Services>()), services);
    EXPECT_EQ(Contents(*KivEngine::Get<Gameplay>()), gameplay);
    // The falling-table system is the one without a per-frame step.
    EXPECT_EQ(std::dynamic_pointer_cast<Hivekit::Core::IExecuteSystem>(KivEngine::Get<Gameplay>()->Get<Z::FallTableSystem>()),
              nullptr);
}

TEST_F(ScenarioOrderTest, EachFrameRunsGameplayHighestPriorityFirstThenNewestFirstThenTheServices) {
    LoadStartScene();
    // Set after the scene has loaded, so that the frames of loading are not recorded and the list
    // holds exactly one frame.
    KivEngine::Scenario().SetWalkObserver(&frameSteps);
    Platform::PlayerLoop::RunFrame(kFrame);
    namespace Z = Zumbrat;
    // Sound (100) and effects (99) come first. The priority 0 systems then run backwards from the
    // order they were added: MoveByPathSystem, added last, is third, and ClearSystem, added before
    // the others, ends the gameplay part. The services follow by the same rule, so
    // LevelTimeService, added fifth, runs before TaskService, added second. Systems without a
    // per-frame step, such as FallTableSystem, do not appear: 17 of the 18 gameplay systems and 2
    // of the 7 services are left.
    const std::vector<std::type_index> expected{
        Type<Z::InstantSoundSystem>(),     Type<Z::InstantEffectSystem>(),   Type<Z::MoveByPathSystem>(),
        Type<Z::BossBattleSystem>(),       Type<Z::BossSpawnSystem>(),       Type<Z::InitLevelSystem>(),
        Type<Z::ScalePlayerSystem>(),      Type<Z::MoveCollectedItemSystem>(), Type<Z::CollectItemSystem>(),
        Type<Z::PickablesRemoveByLevelSystem>(), Type<Z::FindPickableSystem>(), Type<FenwoldGames::PathMovingSystem>(),
        Type<Z::MovingSystem>(),           Type<Z::LookAtSystem>(),          Type<Z::CorrectInputDataSystem>(),
        Type<Z::UserInputSystem>(),        Type<Z::ClearSystem>(),
        Type<Z::LevelTimeService>(),       Type<Z::TaskService>()};
    EXPECT_EQ(frameSteps.steps, expected);
}

// Counts the phases the game runs on the root scenario.
struct PhaseCounter final : Hivekit::Core::ISystem,
                            Hivekit::Core::IExecuteSystem,
                            Hivekit::Core::IExecuteFixedSystem,
                            Hivekit::Core::IExecuteLateSystem {
    // The counter needs no setup or cleanup; adding it to the engine is enough for its phases to
    // be called.
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { ++frames; }
    void ExecuteFixed() override { ++fixedSteps; }
    // Implemented so that a late phase would be noticed: the zero expected below then means that
    // the phase was not run, not that nobody listened for it.
    void ExecuteLate() override { ++late; }
    int frames = 0;
    int fixedSteps = 0;
    int late = 0;
};

TEST_F(ScenarioOrderTest, TheGameRunsTheFramePhaseEachFrameTheFixedPhaseEachFixedStepAndNeverTheLatePhase) {
    LoadStartScene();
    const auto counter = std::make_shared<PhaseCounter>();
    // Added to the root scenario directly, not to Gameplay or Services, so it sees the phases as
    // the game starts them.
    KivEngine::Add(counter, 0);
    // Both times are powers of two and exact in binary, so no rounding error builds up that could
    // move a fixed step into a neighbouring frame.
    Platform::Time::setFixedDeltaTime(1.0f / 128.0f); // two fixed steps in each 1/64 s frame
    int expectedFixed = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Platform::PlayerLoop::RunFrame(kFrame);
        // The loop's own count is read after each frame because it covers the last frame only.
        expectedFixed += Platform::PlayerLoop::fixedStepsLastFrame();
    }
    EXPECT_EQ(counter->frames, 8);
    // Eight frames of two steps. Without this check the next one would also pass if no fixed step
    // had run at all, with 0 on both sides.
    EXPECT_EQ(expectedFixed, 16);
    EXPECT_EQ(counter->fixedSteps, expectedFixed);
    EXPECT_EQ(counter->late, 0);
}

TEST_F(ScenarioOrderTest, AScenarioThatLeavesTheEngineTakesItsSystemsWithIt) {
    LoadStartScene();
    // Remove hands the scenario back, so it can still be asked about its systems after it has left
    // the engine.
    const auto gameplay = KivEngine::Remove<Zumbrat::Gameplay>();
    ASSERT_TRUE(gameplay);
    EXPECT_TRUE(gameplay->AddedSystems().empty());
    // Lookup by type must come back empty as well as the list; one system from near the start of
    // the order and the last one stand for the rest.
    EXPECT_EQ(gameplay->Get<Zumbrat::ClearSystem>(), nullptr);
    EXPECT_EQ(gameplay->Get<Zumbrat::MoveByPathSystem>(), nullptr);

    KivEngine::Scenario().SetWalkObserver(&frameSteps);
    Platform::PlayerLoop::RunFrame(kFrame);
    // The services keep running in their usual order, and no gameplay system takes a step any
    // more.
    EXPECT_EQ(frameSteps.steps,
              (std::vector<std::type_index>{Type<Zumbrat::LevelTimeService>(), Type<Zumbrat::TaskService>()}));
}

TEST_F(ScenarioOrderTest, MenuFindsAndDestroysControllersByType) {
    // A menu of the test's own, used without loading the start scene, so no controller exists
    // until Create makes one.
    Zumbrat::Menu menu;
    EXPECT_FALSE(menu.ContainsController<Zumbrat::WalletViewController>());
    // Asking for a controller that was not created gives null and does not create it.
    EXPECT_EQ(menu.GetController<Zumbrat::WalletViewController>(), nullptr);
    const auto wallet = menu.Create<Zumbrat::WalletViewController>();
    // Both lookups return the very object Create made, not a second controller of that type.
    EXPECT_EQ(menu.GetController<Zumbrat::WalletViewController>(), wallet);
    EXPECT_EQ(menu.Get<Zumbrat::WalletViewController>(), wallet);
    menu.DestroyController<Zumbrat::WalletViewController>();
    EXPECT_FALSE(menu.ContainsController<Zumbrat::WalletViewController>());
    // After DestroyController the menu no longer hands the controller out, although the test still
    // holds wallet.
    EXPECT_EQ(menu.Get<Zumbrat::WalletViewController>(), nullptr);
}

} // namespace
