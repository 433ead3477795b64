/*
 * Drives SceneLoader through PlayerLoop frame by frame and checks when objects appear, which hooks
 * have run and what the returned operation reports. A load is spread over frames: one reads the
 * file and brings progress to 0.9, the next makes the objects and runs Awake and OnEnable, and the
 * one after runs Start and then marks the operation done. A failed operation also becomes done,
 * with failed() set, an error logged and no object made. The Journal and the logs carry over from
 * step to step, so tests clear them before a part they compare.
 */
#include "Platform/Serialization/DataTestTypes.h"

#include "Platform/Core/Time.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using DataTests::Journal;
using DataTests::Probe;
using ::testing::ElementsAre;

namespace {

class SceneLoaderTest : public DataTests::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Equal to the length of the frames run below, so each of them holds one fixed step.
        Time::setFixedDeltaTime(0.25f);
        // Two roots, one with a child. Light has no probe, so it shows up in the root count but
        // not in the Journal.
        Write("Scenes/Level.scene.json", R"({"roots": [
            {"name": "Stage", "components": [{"type": "DataTests.Probe", "fields": {"label": "stage"}}],
             "children": [{"name": "Prop", "components": [{"type": "DataTests.Probe", "fields": {"label": "prop"}}]}]},
            {"name": "Light"}
        ]})");
    }
    // Operations move on inside a frame and not in the call that starts them, so the tests count
    // their progress in calls of this.
    void Frame() { PlayerLoop::RunFrame(0.25); }
};

TEST_F(SceneLoaderTest, LoadIsHeldAtNineTenthsUntilActivationAndDoneAFrameAfterIt) {
    auto op = SceneLoader::LoadSceneAsync("Level");
    // Set before the first frame; otherwise the objects would be made in frame 2.
    op->setAllowSceneActivation(false);
    std::vector<std::string> done;
    // Notes the frame and the progress at the moment of the call. std::to_string prints six
    // decimals, hence "1.000000" below.
    op->AddCompletedListener([&](AsyncOperation& aOp) {
        done.push_back("frame " + std::to_string(Time::frameCount()) + " progress " + std::to_string(aOp.progress()));
    });
    // Never inside the call.
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);

    Frame(); // 1: read
    // The exact comparison works because the load waits at this fixed value; it is not a sum of
    // small steps.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    Frame(); // 2, 3: held
    Frame();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_TRUE(Journal().empty());

    // Only lifts the hold: the objects are made by the next frame, not inside this call.
    op->setAllowSceneActivation(true);
    Frame(); // 4: objects made, creation hooks
    auto scene = SceneManager::GetSceneByName("Level");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(op->scene(), scene);
    EXPECT_EQ(scene->rootCount(), 2u);
    EXPECT_THAT(Journal(), ElementsAre("stage.Awake", "stage.OnEnable", "prop.Awake", "prop.OnEnable"));
    // The objects are awake but have not had their Start, so the operation stays open. Code that
    // waits for isDone therefore meets started objects.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(done.empty());

    Journal().clear();
    Frame(); // 5: Start calls, then done
    EXPECT_THAT(Journal(), ElementsAre("stage.Start", "prop.Start"));
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    // A single entry: the listener ran once, in the frame of the Start calls, and already saw the
    // final progress.
    EXPECT_THAT(done, ElementsAre("frame 5 progress 1.000000"));
    EXPECT_EQ(SceneLoader::PendingCount(), 0u);

    op->AddCompletedListener([&](AsyncOperation&) { done.push_back("late"); }); // runs at once when done
    EXPECT_EQ(done.back(), "late");
    EXPECT_EQ(Errors(), "");
}

TEST_F(SceneLoaderTest, WithActivationAllowedALoadTakesThreeFrames) {
    // The same steps as above without the hold: frame 1 reads, frame 2 makes the objects, frame 3
    // runs Start and completes.
    auto op = SceneLoader::LoadSceneAsync("Level");
    Frame();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    Frame();
    EXPECT_NE(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneLoaderTest, UnloadDestroysEveryObjectOnTheNextFrameAndIsDoneAfter) {
    auto load = SceneLoader::LoadSceneAsync("Level");
    // Three frames are the least a load needs, as the test above shows.
    PlayerLoop::RunFrames(3, 0.25);
    ASSERT_TRUE(load->isDone());
    auto stage = GameObject::Find("Stage");
    auto prop = GameObject::Find("Prop");
    ASSERT_TRUE(stage && prop);
    // Fetched before the unload, to see that a reference to a component ends along with those to
    // objects.
    auto probe = prop->GetComponent<Probe>();
    Journal().clear();

    auto unload = SceneLoader::UnloadSceneAsync("Level");
    // A reference to a destroyed object tests false, so this shows that both are still alive after
    // the call.
    EXPECT_TRUE(stage && probe); // not inside the call
    bool called = false;
    unload->AddCompletedListener([&](AsyncOperation&) { called = true; });
    Frame();
    EXPECT_FALSE(stage);
    EXPECT_FALSE(prop);
    EXPECT_FALSE(probe);
    // The parent's hook runs before the child's.
    EXPECT_THAT(Journal(), ElementsAre("stage.OnDestroy", "prop.OnDestroy"));
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    // The objects go in the first frame, but the operation is done only in the second, so a caller
    // waiting for isDone never sees half an unload.
    EXPECT_FALSE(unload->isDone());
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(unload->progress(), 1.0f);
}

TEST_F(SceneLoaderTest, RefusedNamesFailOnTheNextFrameWithoutOpeningAFile) {
    // Lies beside Scenes/, so "../x" would find a valid scene here if the name were used as a
    // path.
    Write("x.scene.json", R"({"roots": [{"name": "Escaped"}]})");
    // "Levels/One" shows that even a plain subfolder is refused, and "Level..x" that two dots
    // inside a name are enough although they climb nowhere.
    for (const std::string name : {"../x", "Levels/One", "a\\b", "", "..", "Level..x"}) {
        SCOPED_TRACE(name);
        logs.clear();
        auto op = SceneLoader::LoadSceneAsync(name);
        // The error is logged inside the call, but the operation reports it a frame later. A
        // caller can thus attach its listener to a failing load in the same way as to a good one.
        EXPECT_FALSE(op->isDone());
        ASSERT_EQ(Messages(LogType::Error).size(), 1u);
        EXPECT_NE(Errors().find("SceneLoader: refused scene name"), std::string::npos) << Errors();
        Frame();
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_NE(op->error().find("refused scene name"), std::string::npos);
    }
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    EXPECT_FALSE(GameObject::Find("Escaped"));
}

TEST_F(SceneLoaderTest, AFileWithAnyProblemMakesNoObjectAtAll) {
    // The first root is valid and the misspelled field sits deep in the second. A loader that
    // built objects while reading would already have woken "good".
    Write("Scenes/Bad.scene.json", R"({"roots": [
        {"name": "Good", "components": [{"type": "DataTests.Probe", "fields": {"label": "good"}}]},
        {"name": "Worse", "children": [{"name": "Kid", "components": [{"type": "DataTests.Probe", "fields": {"labl": 1}}]}]}
    ]})");
    // Damaged files fail like any other problem: once, not on every frame after.
    Write("Scenes/Huge.scene.json", R"({"roots": [{"name": "Far", "position": [1e400, 0, 0]}]})");
    // The label is 100000 opening brackets and none is closed. Reading stops at the depth limit,
    // on the second line where the brackets stand, so the message is about nesting and not about
    // the missing ends.
    Write("Scenes/Deep.scene.json", R"({"roots": [{"name": "Deep", "components": [{"type": "DataTests.Probe",
        "fields": {"label": )" + std::string(100000, '[') + "}}]}]}");
    struct Row {
        const char* scene;
        const char* expected;
    };
    // For a bad field the message leads to the exact place: file, path through the objects,
    // component type and field.
    for (const Row& row : {Row{"Bad", "SceneLoader: cannot load the scene 'Bad': Scenes/Bad.scene.json: object \"Worse/Kid\", "
                                      "DataTests.Probe, field \"labl\": unknown field of DataTests.Probe"},
                           Row{"Missing", "SceneLoader: cannot load the scene 'Missing': Scenes/Missing.scene.json: no such file"},
                           Row{"Huge", "SceneLoader: cannot load the scene 'Huge': Scenes/Huge.scene.json: not valid JSON: "
                                       "[json.exception.out_of_range.406] number overflow parsing '1e400'"},
                           Row{"Deep", "SceneLoader: cannot load the scene 'Deep': Scenes/Deep.scene.json: line 2: nested "
                                       "deeper than 128 levels"}}) {
        SCOPED_TRACE(row.scene);
        logs.clear();
        auto op = SceneLoader::LoadSceneAsync(row.scene);
        // Twice the frames of a good load, so an error logged again on a later frame would break
        // the exact comparison below.
        PlayerLoop::RunFrames(6, 0.25);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(Errors(), std::string(row.expected) + "\n");
    }
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    // Checked after all the rows: not even the valid probe of "Bad" has woken.
    EXPECT_TRUE(Journal().empty());
}

// A scene loaded again in the run is built from the tree kept of its file, as long as the file
// holds the same text: the same objects, fields and hooks, references bound to the new
// objects; an edited file (even one of the same size) or a file that stopped reading is read anew.
TEST_F(SceneLoaderTest, ASceneLoadedAgainIsBuiltAsNewAndAnEditedFileIsReadAnew) {
    // The label is the only part that varies. "first" and "fresh" have five letters each, so the
    // two files are equal in size. Prop refers to Marker, which comes later in the file.
    const auto scene = [](const std::string& aLabel) {
        return R"({"roots": [{"name": "Stage", "components": [{"type": "DataTests.Probe", "fields": {"label": ")" + aLabel +
               R"("}}], "children": [{"name": "Prop", "components": [{"type": "DataTests.Probe",
               "fields": {"label": "prop", "target": {"ref": 1}}}]}]}, {"name": "Marker", "id": 1}]})";
    };
    // Clears the Journal first, so that expectBuilt sees the hooks of this build alone.
    const auto load = [this](const std::string& aName) {
        Journal().clear();
        auto op = SceneLoader::LoadSceneAsync(aName);
        PlayerLoop::RunFrames(3, 0.25);
        return op->isDone() && !op->failed();
    };
    // Two frames: one destroys the objects, the next completes the operation.
    const auto unload = [](const std::string& aName) {
        auto op = SceneLoader::UnloadSceneAsync(aName);
        PlayerLoop::RunFrames(2, 0.25);
        return op->isDone() && !op->failed();
    };
    // Looks objects up by name, so an earlier build has to be unloaded before the next one is
    // checked. A failed ASSERT in here leaves the lambda, not the test.
    const auto expectBuilt = [](const std::string& aLabel) {
        auto stage = GameObject::Find("Stage");
        auto prop = GameObject::Find("Prop");
        ASSERT_TRUE(stage && prop);
        EXPECT_EQ(stage->GetComponent<Probe>()->label, aLabel);
        EXPECT_EQ(prop->GetComponent<Probe>()->target, GameObject::Find("Marker")); // this build's, not a former one
        EXPECT_EQ(&prop->transform().parent()->gameObject(), stage.Get());
        EXPECT_THAT(Journal(), ElementsAre(aLabel + ".Awake", aLabel + ".OnEnable", "prop.Awake", "prop sees Marker under none", "prop.OnEnable",
                                           aLabel + ".Start", "prop.Start"));
    };
    Write("Scenes/Kept.scene.json", scene("first"));
    Write("Scenes/Other.scene.json", R"({"roots": [{"name": "Elsewhere"}]})");
    Write("Scenes/Third.scene.json", R"({"roots": [{"name": "Further"}]})");

    ASSERT_TRUE(load("Kept"));
    expectBuilt("first");
    ASSERT_TRUE(unload("Kept"));
    ASSERT_TRUE(load("Kept")); // the same text: the kept tree
    expectBuilt("first");
    ASSERT_TRUE(unload("Kept"));

    Write("Scenes/Kept.scene.json", scene("fresh")); // the same size, other text
    // The edit is noticed by its text, as the size gives no hint.
    ASSERT_TRUE(load("Kept"));
    expectBuilt("fresh");
    ASSERT_TRUE(unload("Kept"));

    // Valid JSON with a key the loader does not know. The load must fail rather than fall back on
    // the tree kept from the earlier text.
    Write("Scenes/Kept.scene.json", R"({"roots": [{"name": "Stage", "colour": 1}]})");
    logs.clear();
    EXPECT_FALSE(load("Kept"));
    EXPECT_NE(Errors().find("unknown key \"colour\""), std::string::npos) << Errors();
    EXPECT_EQ(SceneManager::GetSceneByName("Kept"), nullptr);
    // The failure above was expected; the log starts empty again for the check at the end of the
    // test.
    logs.clear();

    // Read back after two other scenes pushed it out of the kept ones.
    Write("Scenes/Kept.scene.json", scene("again"));
    ASSERT_TRUE(load("Kept"));
    ASSERT_TRUE(unload("Kept"));
    ASSERT_TRUE(load("Other") && unload("Other"));
    ASSERT_TRUE(load("Third") && unload("Third"));
    ASSERT_TRUE(load("Kept"));
    expectBuilt("again");
    EXPECT_EQ(Errors(), "");
}

TEST_F(SceneLoaderTest, UnloadingASceneThatIsNotLoadedFails) {
    // Level.scene.json exists on disk, but what counts is whether the scene is loaded. The failure
    // shows on the next frame, as for a refused name.
    auto op = SceneLoader::UnloadSceneAsync("Level");
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(Errors(), "SceneLoader: cannot unload: the scene 'Level' is not loaded\n");
}

TEST_F(SceneLoaderTest, TheStartSceneWakesItsBootstrapperFirstAndOrdersStarts) {
    // "UI" comes before "Game" in the file and refers to it; the bootstrapper wakes first by its
    // execution order, and "camera" starts after it.
    Write("Scenes/Start.scene.json", R"({"roots": [
        {"name": "UI", "components": [{"type": "DataTests.Probe", "fields": {"label": "ui", "target": {"ref": 1}}}]},
        {"name": "Game", "id": 1, "components": [
            {"type": "DataTests.Probe", "fields": {"label": "camera", "order": 10}},
            {"type": "DataTests.Probe", "fields": {"label": "boot", "order": -100}}]},
        {"name": "Services", "components": [{"type": "DataTests.Probe", "fields": {"label": "services"}}]}
    ]})");
    // Takes the same steps as LoadSceneAsync: two frames until the objects are awake, a third for
    // Start and completion.
    auto op = SceneLoader::LoadStartScene("Start");
    Frame();
    Frame();
    // The execution order sorts components, not objects: boot (-100) and camera (10) sit on the
    // same object, yet one is first and the other last. ui and services have no order set and
    // follow the file between them. ui finds Game, which stands after it in the file, because the
    // objects exist before the first Awake.
    EXPECT_THAT(Journal(), ElementsAre("boot.Awake", "boot.OnEnable", "ui.Awake", "ui sees Game under none", "ui.OnEnable",
                                       "services.Awake", "services.OnEnable", "camera.Awake", "camera.OnEnable"));
    // The new scene is the active one as soon as its objects are awake, a frame before the
    // operation is done.
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
    Journal().clear();
    Frame();
    // Start calls keep the order of the Awake calls.
    EXPECT_THAT(Journal(), ElementsAre("boot.Start", "ui.Start", "services.Start", "camera.Start"));
    EXPECT_TRUE(op->isDone());
}

} // namespace
