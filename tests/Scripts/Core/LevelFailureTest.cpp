// What the level flow does with bad input: indices out of range, a damaged saved index, a
// missing preset or container, scene names that reach outside the scenes folder, a scene that
// does not load.
#include "LevelFixture.h"

#include "Scripts/UI/FpsMonitor.h"

#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace LevelTestKit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The bytes are the UTF-8 form of U+25BA. The space after `\xBA` also ends the hex escape; a hex
// digit in that place would be read as part of it.
const std::string kArrow = " \xE2\x96\xBA ";
const std::string kManager = "[LevelManager]" + kArrow;

// Adds a callback flag to the fixture. Tests that expect nothing to happen run a fixed stretch
// with Settle and then read the flag; tests that expect a level wait on the flag with FramesUntil.
class LevelFailureTest : public LevelFixture {
protected:
    // Runs long enough for any load to have finished.
    static void Settle() { Frames(64); }
    bool loadedCalled = false;
    // Works before or after the request, as the tests do both. It does not reset loadedCalled, so
    // a test that loads more than once has to clear the flag itself.
    void ExpectCallback() {
        manager->OnLoaded([this] { loadedCalled = true; });
    }
};

TEST_F(LevelFailureTest, AnIndexPastTheEndWarnsAndLoadsNothing) {
    // The preset has three levels, indices 0 to 2, so 3 is the first index past the end and 40 is
    // far beyond it.
    for (int index : {3, 40}) {
        SCOPED_TRACE(index);
        logs.clear();
        // This subscribes again in the second round, which would double the lines of an event, but
        // the timeline has to stay empty in both rounds.
        RecordEvents();
        manager->LoadLevel(index);
        ExpectCallback();
        manager->UnloadCurrentAndLoad(index);
        // 64 frames at 1/64 s make one second, while a normal level is announced after 19 frames,
        // so a load started by mistake would show up in the checks below.
        Settle();
        const std::string warning = kManager + "Index of level out of bounds (" + std::to_string(index) + ").";
        // Two equal warnings, one from LoadLevel and one from UnloadCurrentAndLoad: both entry
        // points check the index.
        EXPECT_THAT(Warnings(), ElementsAre(warning, warning));
        EXPECT_THAT(timeline, IsEmpty());
        EXPECT_FALSE(loadedCalled);
        // The one scene is the game's own; a level would make it two.
        EXPECT_EQ(Platform::SceneManager::sceneCount(), 1u);
    }
}

// The start-up's rule for the saved index: past the last level a random one, else that level.
// A negative index (a damaged save) must not leave the game waiting for a level that never comes.
struct SavedIndexCase {
    int savedIndex;
    std::string scene;
    // The complete expected list, so an empty one means that the case must not warn at all.
    std::vector<std::string> warnings;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one the fixture already has.
class SavedIndexTest : public LevelFailureTest, public ::testing::WithParamInterface<SavedIndexCase> {};

TEST_P(SavedIndexTest, TheSavedIndexAlwaysLeadsToALevel) {
    // Fixes the draw at 1.0, the upper end, so the cases that take the random branch have one
    // predictable result.
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{1.0f}));
    const int saved = GetParam().savedIndex;
    ExpectCallback();
    // With three levels the limit is 2: a saved 3 goes to LoadRandom, while 2 and -1 go to
    // LoadLevel. The negative index is therefore handled by the manager, not by this condition.
    if (saved > manager->TotalLevels() - 1)
        manager->LoadRandom();
    else
        manager->LoadLevel(saved);
    // An assertion that stops the test, since the checks below mean nothing without a loaded
    // level.
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_EQ(loader->CurrentScene(), GetParam().scene);
    EXPECT_EQ(EntitiesInEngine(), 2);
    EXPECT_EQ(Warnings(), GetParam().warnings);
}

// The lowest int is written as `-2147483647 - 1` because the literal 2147483648 does not fit in a
// 32-bit int. Both 3 and 99 take the random branch, so they end at Level_3 without a warning,
// however far past the end they are.
INSTANTIATE_TEST_SUITE_P(
    LevelFailure, SavedIndexTest,
    ::testing::Values(SavedIndexCase{0, "Level_1", {}}, SavedIndexCase{2, "Level_3", {}},
                      SavedIndexCase{-1, "Level_1", {kManager + "Index of level out of bounds (-1)."}},
                      SavedIndexCase{-2147483647 - 1, "Level_1", {kManager + "Index of level out of bounds (-2147483648)."}},
                      // v = 1 draws the end of the last span.
                      SavedIndexCase{3, "Level_3", {}}, SavedIndexCase{99, "Level_3", {}}));

// Starts from Level_2 rather than Level_1, so that finding Level_1 at the end proves a real change
// of scene.
TEST_F(LevelFailureTest, ANegativeIndexInUnloadAndLoadAlsoStartsAtTheFirstLevel) {
    manager->LoadLevel(1);
    ASSERT_TRUE(FramesUntil([this] { return loader->HasScene(); }));
    // Set after the first load is in, so the flag can be raised only by the replacement.
    ExpectCallback();
    manager->UnloadCurrentAndLoad(-3);
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_EQ(loader->CurrentScene(), "Level_1");
    EXPECT_THAT(Warnings(), ElementsAre(kManager + "Index of level out of bounds (-3)."));
}

TEST_F(LevelFailureTest, RandomTableTakesTheMarkedLevelsInListOrder) {
    // Leaves indices 0 and 2 marked. The table then has two entries, and the second keeps
    // levelIndex 2, its place in the preset, not 1, its place in the table.
    preset->levels[1].isAllowForRandomSelection = false;
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{0.0f}));
    EXPECT_THAT(manager->RandomLevels(), IsEmpty()); // built on the first random request
    manager->LoadRandom();
    // Stops the test on a wrong size, before the entries are read by index.
    ASSERT_EQ(manager->RandomLevels().size(), 2u);
    EXPECT_EQ(manager->RandomLevels()[0].levelIndex, 0);
    EXPECT_FLOAT_EQ(manager->RandomLevels()[0].probability, 0.0f);
    EXPECT_EQ(manager->RandomLevels()[1].levelIndex, 2);
    EXPECT_FLOAT_EQ(manager->RandomLevels()[1].probability, 1.05f);
    // A draw of 0.0 falls to the first entry, which is level index 0, hence Level_1.
    Settle();
    EXPECT_EQ(loader->CurrentScene(), "Level_1");
}

TEST_F(LevelFailureTest, WithoutAPresetEverythingIsRefusedWithAnError) {
    // Clears the manager's reference after SetUp has set it; the fixture's own preset object stays
    // as it was.
    manager->levelsPreset = {};
    ExpectCallback();
    EXPECT_EQ(manager->TotalLevels(), 0);
    manager->LoadLevel(0);
    manager->LoadRandom();
    manager->UnloadCurrentAndLoadRandom();
    // A lookup without a preset gives an empty result that tests as false, and it reports the same
    // error as the load requests.
    EXPECT_FALSE(manager->GetLocation(0));
    Settle();
    EXPECT_FALSE(loadedCalled);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(Platform::SceneManager::sceneCount(), 1u);
    const std::string error = kManager + "LevelsPreset is not setted!";
    // Five calls above need the preset and five errors are expected. LoadLevel(0) also gives the
    // warning below, because with a total of 0 even index 0 is out of range.
    EXPECT_THAT(Errors(), ElementsAre(error, error, error, error, error));
    EXPECT_THAT(Warnings(), ElementsAre(kManager + "Index of level out of bounds (0)."));
}

TEST_F(LevelFailureTest, WithoutALoaderTheManagerSaysSoAndRefuses) {
    // The fixture's Game object still has a loader, so the errors below also show that a manager
    // does not borrow the loader of another object.
    auto lone = Platform::GameObject::Create("Lone");
    auto alone = lone->AddComponent<Zumbrat::LevelManager>();
    alone->levelsPreset = Platform::Ref<Zumbrat::LevelsPreset>(preset);
    alone->checkLevelContent = false; // the small scenes hold no game content
    alone->LoadLevel(0);
    alone->UnloadCurrentAndLoad("Level_2");
    EXPECT_FALSE(alone->IsLevelLoaded());
    EXPECT_THAT(alone->ScenesHistory(), IsEmpty());
    const std::string error = kManager + "The LevelLoader is missing!";
    EXPECT_THAT(Errors(), ElementsAre(error, error, error));

    // A loader added later is found on the next request.
    lone->AddComponent<Zumbrat::LevelLoader>();
    // The same manager that refused before now loads, so the earlier failure to find a loader is
    // not remembered.
    bool loaded = false;
    alone->LoadLevel(0).OnLoaded([&loaded] { loaded = true; });
    EXPECT_TRUE(FramesUntil([&loaded] { return loaded; }));
}

// The NoStage scene does contain an entity, but under `Props`. It stays out of the engine, while
// the level is still announced in frame 19, the same frame as for a complete level.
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
    // Covers a parent folder, a subfolder, the backslash form and a bare `..`, so both kinds of
    // separator are refused as well as the dots.
    for (const char* name : {"../Level_1", "Scenes/Level_1", "..\\Level_1", "..", ""}) {
        SCOPED_TRACE(name);
        logs.clear();
        manager->LoadLevel(std::string(name));
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors().front(), ::testing::HasSubstr("Refused to load the scene"));
        EXPECT_EQ(loader->scenesHistory.size(), 0u) << "nothing under the refused name";
        // Refused is failed: the first level comes instead of nothing.
        ASSERT_TRUE(FramesUntil([this] { return loader->HasScene(); }));
        EXPECT_EQ(loader->CurrentScene(), "Level_1");
        // The game's scene plus the fallback level; the refused name has added nothing.
        EXPECT_EQ(Platform::SceneManager::sceneCount(), 2u);
        manager->UnloadLevel("Level_1");
        // The next round waits on HasScene, which would be true at once if this level were still
        // there. The history is cleared for the same reason: the next round expects it empty right
        // after the refusal.
        ASSERT_TRUE(FramesUntil([this] { return !loader->HasScene(); }));
        loader->scenesHistory.clear();
    }
    // In an unload-and-load, the level that replaces the refused one comes after the unload.
    manager->LoadLevel(1);
    ASSERT_TRUE(FramesUntil([this] { return loader->HasScene(); }));
    logs.clear();
    manager->UnloadCurrentAndLoad(std::string("../Level_3"));
    EXPECT_THAT(Errors().front(), ::testing::HasSubstr("Refused to load the scene `../Level_3`"));
    // Waits for the name and not for HasScene, because Level_2 is still the current scene when the
    // request is made.
    ASSERT_TRUE(FramesUntil([this] { return loader->CurrentScene() == "Level_1"; }));
    EXPECT_EQ(Platform::SceneManager::sceneCount(), 2u) << "the old level went first";
    EXPECT_EQ(EntitiesInEngine(), 2);
    // The check looks at the name alone: `Level 1` and `level_10` have no scene file in the test
    // folder and are accepted all the same.
    for (const char* name : {"Level_1", "Level 1", "level_10"}) EXPECT_TRUE(Zumbrat::LevelLoader::IsSafeSceneName(name));
}

TEST_F(LevelFailureTest, ASceneThatDoesNotLoadIsNotReportedAsLoaded) {
    RecordEvents();
    bool failed = false;
    // Goes to the loader directly. The manager does not step in with a fallback here, so after
    // Settle there is still no scene.
    loader->LoadScene("Missing").OnFailLoading([&failed] { failed = true; });
    bool finished = false;
    // Registered after the load has begun, which is early enough because a load finishes in a
    // later frame.
    loader->OnFinishLoading([&finished] { finished = true; });
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(loader->HasScene());
    EXPECT_THAT(loader->scenesHistory, IsEmpty());
    // The begin event is the whole record: no progress, no finish and no announcement from the
    // manager.
    EXPECT_THAT(timeline, ElementsAre("@0 BeginLoading Missing 0"));
    EXPECT_THAT(Errors().back(), "[LevelLoader]" + kArrow + "Scene `Missing` was not loaded.");
    // The count is 1 while a load runs. A failed load has to give it back too, or frame-rate
    // sampling would stay off afterwards.
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
}

// A level that does not load never leaves the game waiting under the cover: the manager loads
// the first level instead, or the next one when the first is the one that failed.
struct RecoveryCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> broken; // levels whose scene file is unreadable
    int requested;
    const char* loaded;
};

class LoadRecoveryTest : public LevelFailureTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(LoadRecoveryTest, AFailedLevelIsReplacedByTheFirstThatLoads) {
    // Overwrites the good scene files from SetUp with text that does not parse. The files still
    // exist, unlike the `Missing` scene of the test above.
    for (const auto& name : GetParam().broken) WriteFile("Scenes/" + name + ".scene.json", "{ not json");
    ExpectCallback();
    manager->LoadLevel(GetParam().requested);
    ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
    EXPECT_EQ(loader->CurrentScene(), GetParam().loaded);
    EXPECT_EQ(EntitiesInEngine(), 2);
    // Failed levels leave no entry in the history, even when two of them were tried first.
    EXPECT_THAT(loader->scenesHistory, ElementsAre(GetParam().loaded));
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
    for (const auto& name : GetParam().broken)
        EXPECT_THAT(Errors(), ::testing::Contains("[LevelLoader]" + kArrow + "Scene `" + name + "` was not loaded."));
}

// In the third case index 2 asks for Level_3, which is broken; the fallback Level_1 is broken as
// well, so Level_2 is loaded.
INSTANTIATE_TEST_SUITE_P(LevelFailure, LoadRecoveryTest,
                         ::testing::Values(RecoveryCase{"ALaterLevelFallsBackToTheFirst", {"Level_3"}, 2, "Level_1"},
                                           RecoveryCase{"TheFirstLevelFallsBackToTheNext", {"Level_1"}, 0, "Level_2"},
                                           RecoveryCase{"EachBrokenLevelIsTriedOnce", {"Level_1", "Level_3"}, 2, "Level_2"}),
                         [](const ::testing::TestParamInfo<RecoveryCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(LevelFailureTest, WhenNoLevelLoadsItSaysSoOnceAndStops) {
    for (const char* name : {"Level_1", "Level_2", "Level_3"}) WriteFile(std::string("Scenes/") + name + ".scene.json", "[");
    ExpectCallback();
    manager->LoadLevel(1);
    Settle();
    EXPECT_FALSE(loadedCalled);
    EXPECT_FALSE(loader->HasScene());
    const std::vector<std::string> errors = Errors();
    // Counts this one message instead of comparing the whole list, since the scenes that failed
    // report errors of their own. A count of 1 also shows that the retries end.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), kManager + "No level could be loaded."), 1)
        << ::testing::PrintToString(AllMessages());
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
}

// After a failed load there is no level to unload; the next level must still come.
TEST_F(LevelFailureTest, UnloadAndLoadWithNoCurrentLevelLoadsAtOnce) {
    // The first round starts with nothing ever loaded, the second right after a failed load. Both
    // must lead to the same result.
    for (bool afterFailure : {false, true}) {
        SCOPED_TRACE(afterFailure);
        if (afterFailure) {
            loader->LoadScene("Missing");
            Settle();
            ASSERT_FALSE(loader->HasScene());
        }
        // The flag is still true from the round before and would end the wait below at once.
        loadedCalled = false;
        // Drops the messages of the failed load, so that the warning list below can be compared
        // exactly.
        logs.clear();
        ExpectCallback();
        manager->UnloadCurrentAndLoad(1);
        ASSERT_TRUE(FramesUntil([this] { return loadedCalled; }));
        EXPECT_EQ(loader->CurrentScene(), "Level_2");
        EXPECT_EQ(EntitiesInEngine(), 2);
        EXPECT_THAT(Warnings(), ElementsAre(kManager + "No level is loaded; loading `Level_2` without an unload."));
        // Back to no level for the next round.
        manager->UnloadLevel("Level_2");
        // Without this wait the next round would start with Level_2 still loaded and take the
        // normal unload path.
        ASSERT_TRUE(FramesUntil([this] { return !loader->HasScene(); }));
    }
    // The loader on its own does the same.
    logs.clear();
    // Uses the loader without the manager, so the warning has the loader's prefix and its own
    // wording.
    bool finished = false;
    loader->UnloadCurrentAndLoad("Level_3").OnFinishLoading([&finished] { finished = true; });
    ASSERT_TRUE(FramesUntil([&finished] { return finished; }));
    EXPECT_EQ(loader->CurrentScene(), "Level_3");
    EXPECT_THAT(Warnings(), ElementsAre("[LevelLoader]" + kArrow + "No scene to unload; loading `Level_3` at once."));
}

} // namespace
