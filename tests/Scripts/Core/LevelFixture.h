/*
 * Builds a small scenes folder with a live loader and manager for each test and turns what they do
 * into strings that can be compared. SetUp writes the scene files and points AssetRoot at them
 * before it creates the components. The phase recorder and the subscribers from RecordEvents
 * append to one shared timeline in the order they are called, so one exact list checks both order
 * and frame. Phases are recorded from SetUp on, but events only after RecordEvents. Tests move
 * time on with Frames and FramesUntil, at 1/64 s per frame.
 */
#pragma once
// A game object carrying LevelLoader and LevelManager over a folder of small level scenes
// ("Level_1".."Level_3", each a "Stage" with two entities), a recording system for the
// engine's level phases, and a frame-stamped timeline of everything the level flow raises.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/LevelLoader.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Core/LevelTypes.h"

#include "Libraries/Hivekit/Core/Interfaces/ICleanupSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IDeinitializeSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/IInitializeSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Text/Format.h"
#include "Support/Frames.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace LevelTestKit {

using Timeline = std::vector<std::string>;

// Puts the current frame in front, as in `@19 Ready first`, so a shift by a single frame fails the
// comparison.
inline std::string Stamp(const std::string& aWhat) {
    return "@" + std::to_string(Platform::Time::frameCount()) + " " + aWhat;
}

// Entities of loaded scenes that are in the engine right now.
inline int EntitiesInEngine() {
    // Counts by asking the scene objects, not the engine. A result of 0 can therefore mean that no
    // level is there or that its entities have not joined yet, as during the settle delay.
    int count = 0;
    for (const auto& entity : Platform::SceneManager::FindObjectsOfType<Hivekit::Core::KivEntity>(true))
        if (entity->IsAddedToEngine()) ++count;
    return count;
}

// Gives a word instead of a bool so that timeline lines and failed comparisons can be read
// directly.
inline std::string Loaded(const char* aScene) {
    return Platform::SceneManager::GetSceneByName(aScene) ? "loaded" : "absent";
}

class PhaseRecorder : public Hivekit::Core::ISystem,
                      public Hivekit::Core::IInitializeSystem,
                      public Hivekit::Core::IDeinitializeSystem,
                      public Hivekit::Core::ICleanupSystem {
public:
    // Not owned, and used without a null check, so it must be set before the recorder is added to
    // the engine.
    Timeline* timeline = nullptr;
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override { Note("Initialize"); }
    void Deinitialize() override { Note("Deinitialize"); }
    void Cleanup() override { Note("Cleanup"); }

private:
    // Each phase notes how many entities are in and whether the first level's scene is there.
    void Note(const std::string& aPhase) {
        // Shows whether the entities or the scene went first: `@31 Cleanup entities=0
        // Level_1=loaded` says that the entities were out while the scene was still there.
        timeline->push_back(Stamp(aPhase + " entities=" + std::to_string(EntitiesInEngine()) +
                                  " Level_1=" + Loaded("Level_1")));
    }
};

class LevelFixture : public TestSupport::StaticsFixture {
protected:
    // An override in a derived fixture must call this first, as it creates the folder, the
    // components and the recorder that tests rely on.
    void SetUp() override {
        StaticsFixture::SetUp();
        A::verbosity = Verbosity::Verbose;
        A::stripHtmlTags = true;
        Zumbrat::RegisterLevelTypes();

        root = tempDir.path();
        std::filesystem::create_directories(root / "Scenes");
        for (const char* name : {"Level_1", "Level_2", "Level_3"}) WriteLevel(name);
        // Its entity sits under `Props`, so the scene loads but has no `Stage` to take entities
        // from.
        WriteFile("Scenes/NoStage.scene.json", R"({"roots": [{"name": "Props",
            "components": [{"type": "Hivekit.Core.KivEntity"}]}]})");
        Platform::AssetRoot::SetOverride(root);

        // The manager's reference below is made from this same object, so a test can change
        // preset->levels after SetUp and the manager sees it.
        preset = std::make_shared<Zumbrat::LevelsPreset>();
        // All three start marked for random selection; a test that wants one left out clears its
        // flag.
        for (const char* name : {"Level_1", "Level_2", "Level_3"}) preset->levels.push_back({name, true, {}});

        game = Platform::GameObject::Create("Game");
        loader = game->AddComponent<Zumbrat::LevelLoader>();
        manager = game->AddComponent<Zumbrat::LevelManager>();
        manager->levelsPreset = Platform::Ref<Zumbrat::LevelsPreset>(preset);
        manager->checkLevelContent = false; // the small scenes hold no game content

        // The timeline pointer is set before Add, so the recorder can note a phase from the moment
        // it is in the engine.
        recorder = std::make_shared<PhaseRecorder>();
        recorder->timeline = &timeline;
        Hivekit::Core::KivEngine::Add(recorder, 0);
    }


    void WriteFile(const std::string& aRelative, const std::string& aText) {
        // The temporary stream closes at the end of the statement, so the text is written before
        // the next line runs. An existing file is replaced, which is how tests break a level. The
        // folder must already exist, because ofstream does not create it.
        std::ofstream(root / aRelative) << aText;
    }
    void WriteLevel(const std::string& aName) {
        // The two entities under `Stage` are the 2 that tests expect from EntitiesInEngine once a
        // level has joined.
        WriteFile("Scenes/" + aName + ".scene.json", R"({"roots": [{"name": "Stage", "children": [
            {"name": "Prop A", "components": [{"type": "Hivekit.Core.KivEntity"}]},
            {"name": "Prop B", "components": [{"type": "Hivekit.Core.KivEntity"}]}]}]})");
    }

    // Every loader event, the manager's event (two subscribers, to show their order) and the
    // phases go to the timeline.
    void RecordEvents() {
        // The inner lambda keeps the bare pointer aWhat, so pass string literals; the text of a
        // temporary string would be gone by the time the event fires.
        auto note = [this](const char* aWhat) {
            return [this, aWhat](const std::string& aScene, float aProgress) {
                // Gives lines such as `@1 ProcessLoading Level_1 0.9`; the invariant format keeps
                // the decimal point the same under any locale.
                timeline.push_back(Stamp(std::string(aWhat) + " " + aScene + " " +
                                         Platform::FormatInvariant("{0}", aProgress)));
            };
        };
        loader->EventBeginLoading.Add(note("BeginLoading"));
        loader->EventProcessLoading.Add(note("ProcessLoading"));
        loader->EventFinishLoading.Add(note("FinishLoading"));
        loader->EventBeginUnloading.Add(note("BeginUnloading"));
        loader->EventProcessUnloading.Add(note("ProcessUnloading"));
        loader->EventFinishUnloading.Add(note("FinishUnloading"));
        manager->EventFinishLoading.Add([this] { timeline.push_back(Stamp("Ready first")); });
        manager->EventFinishLoading.Add([this] { timeline.push_back(Stamp("Ready second")); });
    }

    std::function<void()> Note(const std::string& aWhat) {
        // Keeps a copy of the text and stamps it when called, so the frame is that of the callback
        // and not that of its registration.
        return [this, aWhat] { timeline.push_back(Stamp(aWhat)); };
    }

    // 1/64 is exact in binary, so adding frames brings no rounding. A delay of 0.1 s is 6.4 frames
    // and therefore ends in the 7th.
    static void Frames(int aCount) { Platform::PlayerLoop::RunFrames(aCount, 1.0 / 64.0); }
    // Runs frames until the predicate holds (at most aLimit); false if it never did.
    static bool FramesUntil(const std::function<bool()>& aDone, int aLimit = 200) {
        // The default limit of 200 frames is 3.125 s of game time.
        return TestSupport::FramesUntil(aDone, aLimit, 1.0 / 64.0);
    }

    std::vector<std::string> Warnings() const { return Messages(Platform::LogType::Warning); }
    std::vector<std::string> Errors() const { return Messages(Platform::LogType::Error); }

    // Declared before the members that work with the folder, so it is destroyed after them.
    TestSupport::TempDir tempDir{"stubwerk-levels"};

    std::filesystem::path root;
    std::shared_ptr<Zumbrat::LevelsPreset> preset;
    Platform::Ref<Platform::GameObject> game;
    Platform::Ref<Zumbrat::LevelLoader> loader;
    Platform::Ref<Zumbrat::LevelManager> manager;
    std::shared_ptr<PhaseRecorder> recorder;
    Timeline timeline;
};

} // namespace LevelTestKit
