// The level data as files: the game's own preset and level scenes, and the level components
// and preset read back from a scene and an asset file.
#include "LevelFixture.h"

#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Scripts/Core/LevelContentTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace LevelTestKit;

namespace {

class LevelContentTest : public LevelFixture {};

// One manager carries the whole list: each level after the first replaces the one before it, so
// the switch between levels is tested along with each level's content.
TEST_F(LevelContentTest, EveryLevelOfTheGamesPresetLoadsWithEntitiesUnderItsStage) {
    Platform::AssetRoot::ClearOverride(); // the game's own assets
    Zumbrat::RegisterLevelContentTypes(); // everything a shipped level names
    auto gamePreset = Platform::Resources::Load<Zumbrat::LevelsPreset>("Zumbrat/Levels/LevelsPreset");
    ASSERT_TRUE(gamePreset);
    ASSERT_GE(gamePreset->levels.size(), 1u);
    int eligible = 0;
    for (const auto& level : gamePreset->levels) eligible += level.isAllowForRandomSelection ? 1 : 0;
    EXPECT_GE(eligible, 2) << "two or more random levels keep a level from coming up twice in a row";
    EXPECT_TRUE(gamePreset->defaultLocation);

    // The preset has to be in place before the loop, whose bound and indices come from the manager
    // while the scene names in the trace come from the preset itself.
    manager->levelsPreset = gamePreset;
    for (int i = 0; i < manager->TotalLevels(); ++i) {
        SCOPED_TRACE(gamePreset->levels[static_cast<std::size_t>(i)].sceneName);
        bool loaded = false;
        // The first level has nothing to unload; each later one goes through the unload path so
        // that levels do not pile up.
        if (i == 0)
            manager->LoadLevel(i);
        else
            manager->UnloadCurrentAndLoad(i);
        // The flag is new on each pass, so the completion of one level cannot end the wait for the
        // next.
        manager->OnLoaded([&loaded] { loaded = true; });
        ASSERT_TRUE(FramesUntil([&loaded] { return loaded; }));
        EXPECT_GE(EntitiesInEngine(), 1);
        // The default location does not stand in for an entry without one, so this requires every
        // level of the preset to name its own.
        EXPECT_TRUE(manager->GetLocation(i));
    }
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(LevelContentTest, SceneAndAssetFilesSetTheLevelFields) {
    // This also creates the parent Resources/Zumbrat, where the preset file goes.
    std::filesystem::create_directories(root / "Resources/Zumbrat/Locations");
    WriteFile("Resources/Zumbrat/Locations/Cave.asset.json",
              R"({"type": "Location", "fields": {"title": "Cave", "spriteName": "cave"}})");
    // References leave out the Resources folder and the .asset.json ending. The second entry names
    // only its scene, to show what omitted fields become.
    WriteFile("Resources/Zumbrat/Levels.asset.json", R"({"type": "Zumbrat.LevelsPreset", "fields": {
        "defaultLocation": "Zumbrat/Locations/Cave",
        "levels": [{"sceneName": "Level_2", "isAllowForRandomSelection": true, "location": "Zumbrat/Locations/Cave"},
                   {"sceneName": "Level_3"}]}})");
    WriteFile("Scenes/Boot.scene.json", R"({"roots": [{"name": "Boot", "components": [
        {"type": "Zumbrat.LevelLoader", "fields": {"loadThreadPriority": "BelowNormal", "delayAfterSceneLoading": 0.5}},
        {"type": "Zumbrat.LevelManager", "fields": {"levelsPreset": "Zumbrat/Levels",
            "entityContainerName": "Props", "setLoadedSceneAsActive": true, "checkLevelContent": false}}]}]})");

    auto op = Platform::SceneLoader::LoadSceneAsync("Boot");
    ASSERT_TRUE(FramesUntil([&op] { return op->isDone(); }));
    // An operation can be done and still have failed, so the two are checked apart.
    ASSERT_FALSE(op->failed()) << op->error();
    auto boot = Platform::GameObject::Find("Boot");
    ASSERT_TRUE(boot);
    auto bootLoader = boot->GetComponent<Zumbrat::LevelLoader>();
    auto bootManager = boot->GetComponent<Zumbrat::LevelManager>();
    ASSERT_TRUE(bootLoader && bootManager);
    EXPECT_EQ(bootLoader->loadThreadPriority, Zumbrat::LoadThreadPriority::BelowNormal);
    EXPECT_FLOAT_EQ(bootLoader->delayAfterSceneLoading, 0.5f);
    EXPECT_EQ(bootManager->entityContainerName, "Props");
    EXPECT_TRUE(bootManager->setLoadedSceneAsActive);
    EXPECT_FALSE(bootManager->checkLevelContent);
    // Stops the test before the unchecked indexing of levels[0] and levels[1] below.
    ASSERT_EQ(bootManager->TotalLevels(), 2);
    EXPECT_EQ(bootManager->levelsPreset->levels[0].sceneName, "Level_2");
    EXPECT_TRUE(bootManager->levelsPreset->levels[0].isAllowForRandomSelection);
    EXPECT_FALSE(bootManager->levelsPreset->levels[1].isAllowForRandomSelection);
    EXPECT_EQ(bootManager->GetLocation(0)->title, "Cave");
    EXPECT_FALSE(bootManager->GetLocation(1));
    // Index 7 is past the two entries and gives the default location, whereas index 1 is in range
    // but has no location and gives an empty one.
    EXPECT_EQ(bootManager->GetLocation(7), bootManager->GetDefaultLocation());

    // With setLoadedSceneAsActive the level becomes the active scene before its entities join.
    bootManager->entityContainerName = "Stage";
    std::string activeAtReady;
    // The name is taken inside the event, because a check after the wait could not tell when the
    // scene became active.
    bootManager->EventFinishLoading.Add(
        [&activeAtReady] { activeAtReady = Platform::SceneManager::GetActiveScene()->name(); });
    bool loaded = false;
    bootManager->LoadLevel(0).OnLoaded([&loaded] { loaded = true; });
    ASSERT_TRUE(FramesUntil([&loaded] { return loaded; }));
    // Index 0 is the first entry of the list, whose scene is Level_2; the number in the name plays
    // no part.
    EXPECT_EQ(activeAtReady, "Level_2");
    EXPECT_EQ(EntitiesInEngine(), 2);
}

} // namespace
