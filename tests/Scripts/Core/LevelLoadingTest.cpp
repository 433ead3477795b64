// Level load and unload timelines at 1/64 s per frame: what the loader and the manager raise,
// in which frame, and when the level's entities are in the engine.
#include "LevelFixture.h"

#include "Scripts/UI/FpsMonitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace LevelTestKit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string kArrow = " \xE2\x96\xBA ";

class LevelLoadingTest : public LevelFixture {};

TEST_F(LevelLoadingTest, LoadRunsItsStagesInOrderAndJoinsTheEntitiesAfterTheSettleDelay) {
    RecordEvents();
    loader->OnBeginLoading(Note("begin-loading callback"));
    int hardAtCallback = -1;
    manager->LoadLevel(0).OnLoaded([this, &hardAtCallback] {
        hardAtCallback = Zumbrat::FpsMonitor::HardCalculationsCount();
        timeline.push_back(Stamp("loaded callback"));
    });
    EXPECT_THAT(timeline, ElementsAre("@0 begin-loading callback", "@0 BeginLoading Level_1 0"));
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 1); // no frame-rate samples while loading

    // Frame 1 reads the file (0.9, activation held back until the loader allows it); frame 2
    // builds the scene's objects; frame 3 reports done; the settle delay ends 16 frames later.
    Frames(1);
    EXPECT_EQ(Loaded("Level_1"), "absent");
    Frames(1);
    EXPECT_EQ(Loaded("Level_1"), "loaded");
    Frames(16);
    EXPECT_EQ(EntitiesInEngine(), 0);
    EXPECT_THAT(timeline, ElementsAre("@0 begin-loading callback", "@0 BeginLoading Level_1 0",
                                      "@1 ProcessLoading Level_1 0.9"));
    Frames(1);
    EXPECT_THAT(timeline, ElementsAre("@0 begin-loading callback", "@0 BeginLoading Level_1 0",
                                      "@1 ProcessLoading Level_1 0.9", "@19 ProcessLoading Level_1 1",
                                      "@19 FinishLoading Level_1 1", "@19 Initialize entities=2 Level_1=loaded",
                                      "@19 Ready first", "@19 Ready second", "@19 loaded callback"));
    EXPECT_EQ(EntitiesInEngine(), 2);
    EXPECT_EQ(hardAtCallback, 1);
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
    EXPECT_TRUE(loader->HasScene());
    EXPECT_EQ(loader->CurrentScene(), "Level_1");
    EXPECT_THAT(loader->scenesHistory, ElementsAre("Level_1"));
    EXPECT_TRUE(manager->IsLevelLoaded());
    EXPECT_EQ(manager->LastScene(), "Level_1");
    // 19 frames of 1/64 s of real time: 296.875 ms.
    EXPECT_THAT(Messages(Platform::LogType::Log),
                ElementsAre("[LevelLoader]" + kArrow + "Start loading `Level_1` scene.",
                            "[LevelLoader]" + kArrow + "Scene `Level_1` loaded in 296 ms."));

    // One-shot: nothing runs again on later frames.
    Frames(40);
    EXPECT_EQ(timeline.size(), 9u);
}

TEST_F(LevelLoadingTest, UnloadAndLoadTakesTheOldEntitiesOutBeforeTheSceneGoesAndTheNewOnesInAfterSettling) {
    manager->LoadLevel(0);
    Frames(19);
    ASSERT_EQ(EntitiesInEngine(), 2);
    Frames(5);
    timeline.clear();
    logs.clear();
    RecordEvents();

    // Asked at frame 24; the callbacks are set after the call has started and still fire.
    manager->UnloadCurrentAndLoad(1);
    manager->OnUnloaded(Note("unloaded callback"));
    manager->OnLoaded(Note("loaded callback"));
    EXPECT_THAT(timeline, IsEmpty());

    // 0.1 s later (frame 31): Deinitialize, entities out, Cleanup, all while Level_1 is loaded.
    Frames(6);
    EXPECT_THAT(timeline, IsEmpty());
    Frames(1);
    EXPECT_THAT(timeline, ElementsAre("@31 Deinitialize entities=2 Level_1=loaded",
                                      "@31 Cleanup entities=0 Level_1=loaded", "@31 unloaded callback",
                                      "@31 BeginUnloading Level_1 0"));

    // Frame 32 destroys the scene, frame 33 reports it and starts the next load, which is done
    // in frame 36 and settles until frame 52.
    Frames(2);
    EXPECT_EQ(Loaded("Level_1"), "absent");
    EXPECT_FALSE(loader->HasScene());
    EXPECT_EQ(loader->CurrentScene(), "");
    Frames(18);
    EXPECT_EQ(Loaded("Level_2"), "loaded");
    EXPECT_EQ(EntitiesInEngine(), 0);
    Frames(1);
    EXPECT_THAT(timeline,
                ElementsAre("@31 Deinitialize entities=2 Level_1=loaded", "@31 Cleanup entities=0 Level_1=loaded",
                            "@31 unloaded callback", "@31 BeginUnloading Level_1 0", "@33 ProcessUnloading Level_1 1",
                            "@33 FinishUnloading Level_1 1", "@33 BeginLoading Level_2 0",
                            "@34 ProcessLoading Level_2 0.9", "@52 ProcessLoading Level_2 1",
                            "@52 FinishLoading Level_2 1", "@52 Initialize entities=2 Level_1=absent",
                            "@52 Ready first", "@52 Ready second", "@52 loaded callback"));
    EXPECT_EQ(loader->CurrentScene(), "Level_2");
    EXPECT_THAT(loader->scenesHistory, ElementsAre("Level_1", "Level_2"));
    // 9 frames from the request at frame 24 to the end of the unload; note the missing space.
    EXPECT_THAT(Messages(Platform::LogType::Log),
                ElementsAre("[LevelLoader]" + kArrow + "Start unloading `Level_1` scene.",
                            "[LevelLoader]" + kArrow + "Scene `Level_1` unloaded in 140ms.",
                            "[LevelLoader]" + kArrow + "Start loading `Level_2` scene.",
                            "[LevelLoader]" + kArrow + "Scene `Level_2` loaded in 296 ms."));
    EXPECT_EQ(Zumbrat::FpsMonitor::HardCalculationsCount(), 0);
    // The chaining handler removed itself: a later plain unload does not load anything.
    EXPECT_EQ(loader->EventFinishUnloading.Count(), 1u);
}

TEST_F(LevelLoadingTest, HistoryKeepsTheLastTenScenes) {
    const std::vector<std::string> order = {"Level_1", "Level_2", "Level_3"};
    std::vector<std::string> loaded;
    for (int i = 0; i < 12; ++i) {
        const std::string& name = order[static_cast<std::size_t>(i) % order.size()];
        bool done = false;
        if (i == 0)
            manager->LoadLevel(name);
        else
            manager->UnloadCurrentAndLoad(name);
        manager->OnLoaded([&done] { done = true; });
        ASSERT_TRUE(FramesUntil([&done] { return done; })) << i;
        loaded.push_back(name);
        EXPECT_LE(loader->scenesHistory.size(), 10u);
    }
    EXPECT_EQ(loader->scenesHistory, std::vector<std::string>(loaded.begin() + 2, loaded.end()));
    EXPECT_EQ(Platform::SceneManager::sceneCount(), 2u); // the game's scene and the last level
}

} // namespace
