#pragma once
// LevelManager: turns level indices of the LevelsPreset into scene loads through the
// LevelLoader on the same object, and hooks each loaded level into the entity engine.
//
// Loaded step (after the loader has finished and settled): the entities under the level's
// container object ("Stage") join the engine, every scenario's Initialize runs,
// EventFinishLoading fires (the "level is ready" signal), then the one-shot loaded callback.
// Unload step (when the loader begins unloading, before the scene goes away): Deinitialize,
// the container's entities leave the engine, Cleanup, then the one-shot unloaded callback.
//
// A level whose scene does not load (or whose name the loader refuses) is never waited for: the manager logs it and loads the
// first level of the list instead, or the next one when the first is the one that failed,
// trying each level once until one loads (an error says when none does).
//
// One load runs at a time: a load asked for while another is running (from its request to its
// loaded step) is refused with a warning, so a second press of "next" cannot unload the level
// that is still coming in.
//
// Each loaded level is checked before it joins the engine: a level without its LevelComponent
// (with the experience table), its boss stage with the boss, or a creature whose legs have
// target points to land on in the arena would fail later, at time-up. It is refused with one
// error naming what it lacks, never joins the engine, and is replaced as a level that did not
// load is.
//
// Past the end of the list the game plays levels drawn at random with weights that favour
// levels not played for a while (SelectRandomLevel). The weights live only in memory.
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Configs/Location.h"
#include "Scripts/Core/LevelLoader.h"

#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

class LevelManager : public Platform::Behaviour {
public:
    using LevelManagerDelegate = std::function<void()>;

    struct RandomLevelItem {
        int levelIndex = 0; // into LevelsPreset::levels
        float probability = 1.0f;
    };

    // The weight every level takes on again, each time it has waited one more pick.
    static constexpr float kWeightPerWait = 0.05f;

    // Raised each time a loaded callback is registered (nothing in the game sets it).
    Platform::Event<> OnLevelLoaded;
    // The level is loaded and its entities are in the engine. Distinct from the loader's own
    // EventFinishLoading, which carries the scene name and progress and fires earlier.
    Platform::Event<> EventFinishLoading;

    Platform::Ref<LevelsPreset> levelsPreset;
    std::string entityContainerName = "Stage";
    bool setLoadedSceneAsActive = false;
    // Refuse levels without the content the game flow needs (see above); scenes that only
    // exercise loading turn it off.
    bool checkLevelContent = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"levelsPreset", &LevelManager::levelsPreset},
        Platform::Field{"entityContainerName", &LevelManager::entityContainerName},
        Platform::Field{"setLoadedSceneAsActive", &LevelManager::setLoadedSceneAsActive},
        Platform::Field{"checkLevelContent", &LevelManager::checkLevelContent},
    };

    void Awake() override;

    // The number of levels of the preset (0, with an error, when no preset is set).
    int TotalLevels() const;

    // An index in 0..TotalLevels-1 loads that level. Any other index logs the warning
    // "Index of level out of bounds ({0})." and loads nothing, except a negative one (a damaged
    // saved index), which after the warning starts at the first level instead: waiting callers
    // would otherwise sit behind the transition cover for ever.
    LevelManager& LoadLevel(int aLevelIndex);
    LevelManager& LoadLevel(const std::string& aLevelName);
    // A weighted random level (the table is built on the first random request).
    void LoadRandom();
    // The same index rules as LoadLevel(int).
    void UnloadCurrentAndLoad(int aLevelIndex);
    void UnloadCurrentAndLoad(const std::string& aLevelName);
    void UnloadCurrentAndLoadRandom();
    // Unloads one scene with the unload step at its beginning.
    void UnloadLevel(const std::string& aLevelName);

    // One-shot callbacks, each replacing the earlier one.
    LevelManager& OnLoaded(LevelManagerDelegate aCallback);
    LevelManager& OnUnloaded(LevelManagerDelegate aCallback);

    // The level's location, or the default one for an index out of range.
    Platform::Ref<Location> GetLocation(int aLevelIndex) const;
    Platform::Ref<Location> GetDefaultLocation() const;
    // The latest loaded scene name, or empty text.
    std::string LastScene() const;
    const std::vector<std::string>& ScenesHistory() const;
    bool IsLevelLoaded() const;
    // A load was asked for and has not reached its loaded step (or given up) yet.
    bool IsLoading() const { return _loading; }

    // What the loaded scene of aSceneName lacks for the game flow, as one sentence ("no
    // LevelComponent; ..."); empty when it has everything.
    static std::string MissingContent(const std::string& aSceneName);

    // Picks from the random table and re-weights it (see the free form below).
    int SelectRandomLevel();
    // The table as it stands (empty until the first random request).
    const std::vector<RandomLevelItem>& RandomLevels() const { return _randomLevels; }

    // The weighted draw: r = KivRandom::Range(0, total of the weights); the first entry whose
    // span [s, s + weight] holds r wins (the last entry when none does, as for a NaN weight);
    // afterwards every weight grows by kWeightPerWait and the winner's drops to 0. An empty
    // table gives 0 without a draw.
    static int SelectRandomLevel(std::vector<RandomLevelItem>& aTable);

private:
    bool HasPreset() const;
    bool HasLoader();
    // Index checks shared by LoadLevel and UnloadCurrentAndLoad: the scene to load, or none.
    bool SceneForIndex(int aLevelIndex, std::string& aSceneName) const;
    void InitRandomLevels();
    bool HasEntityContainer() const;
    // True (with a warning) when a load is running and aLevelName must wait.
    bool RefuseWhileLoading(const std::string& aLevelName) const;
    // The loads without the overlap check, for the fallbacks inside a running load.
    void StartLoad(const std::string& aLevelName);
    void StartUnloadAndLoad(const std::string& aLevelName);
    // Refuses the loaded level when its content is incomplete and loads its replacement;
    // false when it was refused.
    bool AcceptLoadedLevel();
    // Runs aStep in the next tween update while this manager lives.
    void Later(std::function<void()> aStep);
    void LoadedStep();
    void UnloadStep();
    // The loader's fail-loading callback: picks the level to load instead of aFailedScene.
    void LoadFailedStep(const std::string& aFailedScene);
    // The first level of the list that has not failed since the last level loaded; empty when none.
    std::string FallbackLevel() const;

    std::vector<RandomLevelItem> _randomLevels;
    bool _randomLevelsBuilt = false;
    Platform::Ref<LevelLoader> _loader;
    Platform::Callback<> _loadedCallback;
    Platform::Callback<> _unloadedCallback;
    // Scenes that failed to load since the last level that loaded; each is tried once.
    std::vector<std::string> _failedScenes;
    bool _loading = false;
    // The current level's entities joined the engine (a refused level's never do).
    bool _levelInEngine = false;
};

} // namespace Zumbrat
