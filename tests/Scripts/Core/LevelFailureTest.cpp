// What the level flow does with bad input: indices out of range, a damaged saved index, a
// missing preset or container, scene names that reach outside the scenes folder, a scene that
// does not load.
#include "LevelFixture.h"

#include "Scripts/UI/FpsMonitor.h"

#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace LevelTestKit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string kArrow = " \xE2\x96\xBA ";
const std::string kManager = "[LevelManager]" + kArrow;

class LevelFailureTest : public LevelFixture {
protected:
    // Runs long enough for any load to have finished.
    static void Settle() { Frames(64); }
    bool loadedCalled = false;
    void ExpectCallback() {
        manager->OnLoaded([this] { loadedCalled = true; });
    }
};

TEST_F(LevelFailureTest, AnIndexPastTheEndWarnsAndLoadsNothing) {
    for (int index : {3, 40}) {
        SCOPED_TRACE(index);
        logs.clear();
        RecordEvents();
        manager->LoadLevel(index);
        ExpectCallback();
        manager->UnloadCurrentAndLoad(index);
        Settle();
        const std::string warning = kManager + "Index of level out of bounds (" + std::to_string(index) + ").";
        EXPECT_THAT(Warnings(), ElementsAre(warning, warning));
        EXPECT_THAT(timeline, IsEmpty());
        EXPECT_FALSE(loadedCalled);
        EXPECT_EQ(Platform::SceneManager::sceneCount(), 1u);
    }
}

// The start-up's rule for the saved index: past the last level a random one, else that level.
// A negative index (a damaged save) must not leave the game waiting for a level that never comes.
struct SavedIndexCase {
    int savedIndex;
    std::string scene;
    std::vector<std::string> warnings;
};

class SavedIndexTest : public LevelFailureTest, public ::testing::WithParamInterface<SavedIndexCase> {};

TEST_P(SavedIndexTest, TheSavedIndexAlwaysLeadsToALevel) {
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{1.0f}));
    const int saved = GetParam().savedIndex;
    ExpectCallback();
    if (saved > manager->TotalLevels() - 1)
        manager->LoadRandom();
    else
        manager->LoadLevel(saved);
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_EQ(loader->CurrentScene(), GetParam().scene);
    EXPECT_EQ(EntitiesInEngine(), 2);
    EXPECT_EQ(Warnings(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    LevelFailure, SavedIndexTest,
    ::testing::Values(SavedIndexCase{0, "Level_1", {}}, SavedIndexCase{2, "Level_3", {}},
                      SavedIndexCase{-1, "Level_1", {kManager + "Index of level out of bounds (-1)."}},
                      SavedIndexCase{-2147483647 - 1, "Level_1", {kManager + "Index of level out of bounds (-2147483648)."}},
                      // v = 1 draws the end of the last span.
                      SavedIndexCase{3, "Level_3", {}}, SavedIndexCase{99, "Level_3", {}}));

TEST_F(LevelFailureTest, ANegativeIndexInUnloadAndLoadAlsoStartsAtTheFirstLevel) {
    manager->LoadLevel(1);
    ASSERT_TRUE(FramesUntil([this] { return loader->HasScene(); }));
    ExpectCallback();
    manager->UnloadCurrentAndLoad(-3);
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_EQ(loader->CurrentScene(), "Level_1");
    EXPECT_THAT(Warnings(), ElementsAre(kManager + "Index of level out of bounds (-3)."));
}

TEST_F(LevelFailureTest, RandomTableTakesTheMarkedLevelsInListOrder) {
    preset->levels[1].isAllowForRandomSelection = false;
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{0.0f}));
    EXPECT_THAT(manager->RandomLevels(), IsEmpty()); // built on the first random request
    manager->LoadRandom();
    ASSERT_EQ(manager->RandomLevels().size(), 2u);
    EXPECT_EQ(manager->RandomLevels()[0].levelIndex, 0);
    EXPECT_FLOAT_EQ(manager->RandomLevels()[0].probability, 0.0f);
    EXPECT_EQ(manager->RandomLevels()[1].levelIndex, 2);
    EXPECT_FLOAT_EQ(manager->RandomLevels()[1].probability, 1.05f);
    Settle();
    EXPECT_EQ(loader->CurrentScene(), "Level_1");
}

TEST_F(LevelFailureTest, WithoutAPresetEverythingIsRefusedWithAnError) {
    manager->levelsPreset = {};
    ExpectCallback();
    EXPECT_EQ(manager->TotalLevels(), 0);
    manager->LoadLevel(0);
    manager->LoadRandom();
    manager->UnloadCurrentAndLoadRandom();
    EXPECT_FALSE(manager->GetLocation(0));
    Settle();
    EXPECT_FALSE(loadedCalled);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(Platform::SceneManager::sceneCount(), 1u);
    const std::string error = kManager + "LevelsPreset is not setted!";
    EXPECT_THAT(Errors(), ElementsAre(error, error, error, error, error));
    EXPECT_THAT(Warnings(), ElementsAre(kManager + "Index of level out of bounds (0)."));
}

TEST_F(LevelFailureTest, WithoutALoaderTheManagerSaysSoAndRefuses) {
    auto lone = Platform::GameObject::Create("Lone");
    auto alone = lone->AddComponent<Zumbrat::LevelManager>();
    alone->levelsPreset = Platform::Ref<Zumbrat::LevelsPreset>(preset);
    alone->LoadLevel(0);
    alone->UnloadCurrentAndLoad("Level_2");
    EXPECT_FALSE(alone->IsLevelLoaded());
    EXPECT_THAT(alone->ScenesHistory(), IsEmpty());
    const std::string error = kManager + "The LevelLoader is missing!";
    EXPECT_THAT(Errors(), ElementsAre(error, error, error));

    // A loader added later is found on the next request.
    lone->AddComponent<Zumbrat::LevelLoader>();
    bool loaded = false;
    alone->LoadLevel(0).OnLoaded([&loaded] { loaded = true; });
    EXPECT_TRUE(FramesUntil([&loaded] { return loaded; }));
}

TEST_F(LevelFailureTest, ALevelWithoutItsContainerIsReportedAndTheFlowGoesOn) {
    RecordEvents();
    ExpectCallback();
    manager->LoadLevel("NoStage");
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_THAT(Errors(), ElementsAre(kManager + "The level has no active `Stage` object for its entities."));
    EXPECT_EQ(EntitiesInEngine(), 0);
    EXPECT_THAT(timeline, ::testing::Contains("@19 Ready first"));
}

TEST_F(LevelFailureTest, SceneNamesThatCouldLeaveTheScenesFolderAreRefused) {
    RecordEvents();
    for (const char* name : {"../Level_1", "Scenes/Level_1", "..\\Level_1", "..", ""}) {
        SCOPED_TRACE(name);
        logs.clear();
        manager->LoadLevel(std::string(name));
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors().front(), ::testing::HasSubstr("Refused to load the scene"));
    }
    // With nothing loaded there is nothing to unload, and nothing is chained to a later unload.
    logs.clear();
    manager->UnloadCurrentAndLoad(0);
    EXPECT_THAT(Errors(), ElementsAre("[LevelLoader]" + kArrow + "Refused to unload the scene ``: not a plain scene name."));
    EXPECT_EQ(loader->EventFinishUnloading.Count(), 1u); // the timeline's own subscriber
    Settle();
    EXPECT_THAT(timeline, IsEmpty());
    for (const char* name : {"Level_1", "Level 1", "level_10"}) EXPECT_TRUE(Zumbrat::LevelLoader::IsSafeSceneName(name));
}

TEST_F(LevelFailureTest, ASceneThatDoesNotLoadIsNotReportedAsLoaded) {
    RecordEvents();
    ExpectCallback();
    manager->LoadLevel("Missing");
    Settle();
    EXPECT_FALSE(loadedCalled);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_THAT(loader->scenesHistory, IsEmpty());
    EXPECT_THAT(timeline, ElementsAre("@0 BeginLoading Missing 0"));
    EXPECT_THAT(Errors().back(), "[LevelLoader]" + kArrow + "Scene `Missing` was not loaded.");
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
}

} // namespace
