// The level manager's two guards: one load at a time, and a level lacking what the game flow
// needs (its LevelComponent with the experience table, its boss stage with the boss, target
// points for the creature's legs) is refused with one error and replaced, never joined.
#include "LevelFixture.h"

#include "Scripts/Core/GameTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace LevelTestKit;
using ::testing::ElementsAre;

namespace {

const std::string kManager = "[LevelManager] \u25BA ";

class LevelLoadGuardTest : public LevelFixture {
protected:
    // The base SetUp runs first; the game types are added for the scenes of WriteFlowLevel, which
    // name types such as `Zumbrat.BossStage`.
    void SetUp() override {
        LevelFixture::SetUp();
        Zumbrat::RegisterGameTypes();
    }

    // A level with everything the flow needs; aBreak names a part to leave out.
    void WriteFlowLevel(const std::string& aName, const std::string& aBreak = "") {
        // WriteFile does not create folders, and the base fixture has made just `Scenes`.
        std::filesystem::create_directories(root / "Resources");
        WriteFile("Resources/Experience.asset.json", R"({"type": "Zumbrat.LevelExperienceConfig", "fields": {}})");
        // The trailing comma belongs to this piece, so the list of children stays valid JSON when
        // the piece is left out.
        const std::string level = aBreak == "level" ? "" : R"({"name": "Level", "components": [
            {"type": "Hivekit.Core.KivEntity"},
            {"type": "Zumbrat.LevelComponent", "fields": {"LevelExperienceConfig": "Experience"}}]},)";
        // The refs point to ids in the same scene: 2 is `Foot Target` and 3 is `Boss`.
        const std::string points = aBreak == "points" ? "[]" : R"([{"ref": 2}])";
        // Just the link is cut. The boss stage and the boss object remain, so the error is about a
        // stage without its boss, not about a missing stage.
        const std::string boss = aBreak == "boss" ? "null" : R"({"ref": 3})";
        WriteFile("Scenes/" + aName + ".scene.json", R"({"roots": [{"name": "Stage", "children": [)" + level + R"(
            {"name": "Creature Root", "children": [
                {"name": "Creature", "id": 1, "components": [
                    {"type": "Zumbrat.FootsController", "fields": {"TargetPoints": )" + points + R"(}},
                    {"type": "Zumbrat.Player", "fields": {"FootsController": {"ref": 1}}}]},
                {"name": "Foot Target", "id": 2}]},
            {"name": "Boss Stage", "components": [{"type": "Zumbrat.BossStage", "fields": {"Boss": )" + boss + R"(}}],
             "children": [{"name": "Boss", "id": 3, "components": [{"type": "Zumbrat.Boss"}]}]}]}]})");
    }
};

TEST_F(LevelLoadGuardTest, ALoadAskedForWhileOneRunsIsRefused) {
    bool loaded = false;
    // The request is already running when the call returns, so the two requests below meet it
    // without a frame in between.
    manager->LoadLevel(0).OnLoaded([&loaded] { loaded = true; });
    EXPECT_TRUE(manager->IsLoading());
    manager->LoadLevel(1);
    manager->UnloadCurrentAndLoad(2);
    // The callback of the first request still fires, so a refused request does not cancel or
    // replace it.
    ASSERT_TRUE(FramesUntil([&loaded] { return loaded; }));
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_THAT(Warnings(), ElementsAre(kManager + "A level is still loading; the load of `Level_2` is refused.",
                                        kManager + "A level is still loading; the load of `Level_3` is refused."));
    EXPECT_EQ(Loaded("Level_1"), "loaded");
    // A load takes 19 frames, so 30 more would reveal a refused request that had been queued
    // instead of dropped.
    Frames(30);
    EXPECT_EQ(Loaded("Level_2"), "absent");
    EXPECT_EQ(Loaded("Level_3"), "absent");

    // The next level: a second "next" while the first unloads and loads starts nothing.
    loaded = false;
    manager->UnloadCurrentAndLoad(1);
    // Registered between the accepted and the refused request; it has to survive the refusal and
    // report Level_2.
    manager->OnLoaded([&loaded] { loaded = true; });
    manager->UnloadCurrentAndLoad(2);
    ASSERT_TRUE(FramesUntil([&loaded] { return loaded; }));
    Frames(30);
    EXPECT_EQ(Loaded("Level_1"), "absent");
    EXPECT_EQ(Loaded("Level_2"), "loaded");
    EXPECT_EQ(Loaded("Level_3"), "absent");
    // Level_1 and Level_2; refused requests leave no entry.
    EXPECT_EQ(manager->ScenesHistory().size(), 2u);
    // A refused second request is a warning, not an error.
    EXPECT_TRUE(Errors().empty());
}

// `part` is passed to WriteFlowLevel as the piece to leave out and also names the test; `missing`
// is the wording expected in the error.
struct BrokenCase {
    const char* part;
    const char* missing;
};

class LevelContentCheckTest : public LevelLoadGuardTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LevelContentCheckTest, ALevelWithoutItIsRefusedWithOneErrorAndTheNextLevelLoadsInstead) {
    const BrokenCase& c = GetParam();
    // The fixture switches this check off for its small scenes, so it has to be switched on again
    // here.
    manager->checkLevelContent = true;
    WriteFlowLevel("Level_1", c.part);
    // Level_2 is complete and takes over from Level_1. Level_3 is still the fixture's small scene,
    // which would not pass the check, but the fallback stops before it.
    WriteFlowLevel("Level_2");
    RecordEvents();
    bool loaded = false;
    manager->LoadLevel(0).OnLoaded([&loaded] { loaded = true; });
    // The wait covers a load, the removal of the refused level and a second load, so the limit is
    // raised to 400 frames.
    ASSERT_TRUE(FramesUntil([&loaded] { return loaded; }, 400)) << ::testing::PrintToString(AllMessages());
    EXPECT_THAT(Errors(), ElementsAre(kManager + "Level `Level_1` is refused: " + c.missing + "."));
    EXPECT_EQ(Loaded("Level_1"), "absent");
    EXPECT_EQ(Loaded("Level_2"), "loaded");
    EXPECT_EQ(manager->LastScene(), "Level_2");
    // Each announcement writes one `Ready first` line, so counting these lines counts the
    // announcements.
    EXPECT_EQ(std::count_if(timeline.begin(), timeline.end(),
                            [](const std::string& aLine) { return aLine.find("Ready first") != std::string::npos; }),
              1)
        << "only the replacement is announced";
    // A level that had joined would have to be deinitialized on its way out, so no such line means
    // that Level_1 was removed without having joined.
    EXPECT_EQ(std::count_if(timeline.begin(), timeline.end(),
                            [](const std::string& aLine) { return aLine.find("Deinitialize") != std::string::npos; }),
              0)
        << "the refused level never joined the engine";
    EXPECT_FALSE(manager->IsLoading());
}

INSTANTIATE_TEST_SUITE_P(Parts, LevelContentCheckTest,
                         ::testing::Values(BrokenCase{"level", "no LevelComponent"},
                                           BrokenCase{"boss", "no boss on its boss stage"},
                                           BrokenCase{"points", "no target points for the creature's legs"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.part); });

TEST_F(LevelLoadGuardTest, WhenNoLevelHasItsContentTheManagerSaysSoOnceAndStops) {
    manager->checkLevelContent = true;
    // All three scenes are the fixture's small ones, holding just props. The fallback goes through
    // them in list order, and each error names all the missing parts at once, joined by
    // semicolons.
    manager->LoadLevel(0);
    // No callback is expected, so the test runs a fixed 300 frames, enough for three loads and
    // removals in a row.
    Frames(300);
    EXPECT_THAT(Errors(), ElementsAre(kManager + "Level `Level_1` is refused: no LevelComponent; no boss stage; no creature.",
                                      kManager + "Level `Level_2` is refused: no LevelComponent; no boss stage; no creature.",
                                      kManager + "Level `Level_3` is refused: no LevelComponent; no boss stage; no creature.",
                                      kManager + "No level could be loaded."));
    EXPECT_FALSE(manager->IsLoading()) << "a later request is taken";
    EXPECT_EQ(EntitiesInEngine(), 0);
    EXPECT_EQ(Loaded("Level_3"), "absent") << "the last refused level is taken out again";
}

} // namespace
