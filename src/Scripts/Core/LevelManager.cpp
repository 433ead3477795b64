#include "Scripts/Core/LevelManager.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Libraries/Hivekit/Utils/KivRandom.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Text/Format.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/Player/Player.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Zumbrat {

namespace {

// The level's content checked before it joins: the first LevelComponent, boss stage and
// creature in the scene, each the one FindObjectOfType would give (depth first over the
// roots, inactive objects too), found in one walk that stops once it has all three.
struct LevelContent {
    Platform::Ref<LevelComponent> level;
    Platform::Ref<BossStage> stage;
    Platform::Ref<Player> player;
    bool Complete() const { return level && stage && player; }
};

void FindContent(const Platform::GameObject& aObject, LevelContent& aContent) {
    if (!aContent.level) aContent.level = aObject.GetComponent<LevelComponent>();
    if (!aContent.stage) aContent.stage = aObject.GetComponent<BossStage>();
    if (!aContent.player) aContent.player = aObject.GetComponent<Player>();
    const std::size_t count = aObject.ChildCount();
    for (std::size_t i = 0; i < count && i < aObject.ChildCount() && !aContent.Complete(); ++i)
        FindContent(aObject.ChildAt(i), aContent);
}
constexpr const char* kSender = "[LevelManager]";
constexpr const char* kNoPreset = "LevelsPreset is not setted!";
} // namespace

void LevelManager::Awake() {
    _loader = GetComponent<LevelLoader>();
    const bool missing = !_loader;
    A::Assert(missing, "The LevelLoader is missing!", kSender);
    // The assertion alone is silent; without a loader no level can ever load, so say so.
    if (missing) A::Error("The LevelLoader is missing!", kSender, this);
}

bool LevelManager::HasPreset() const {
    if (levelsPreset) return true;
    A::Assert(true, kNoPreset, kSender);
    A::Error(kNoPreset, kSender, this);
    return false;
}

bool LevelManager::HasLoader() {
    // An object put together in code may get its loader after the manager woke.
    if (!_loader && HasGameObject()) _loader = GetComponent<LevelLoader>();
    if (_loader) return true;
    A::Error("The LevelLoader is missing!", kSender, this);
    return false;
}

int LevelManager::TotalLevels() const {
    if (!HasPreset()) return 0;
    return static_cast<int>(levelsPreset->levels.size());
}

bool LevelManager::SceneForIndex(int aLevelIndex, std::string& aSceneName) const {
    const int total = TotalLevels();
    if (aLevelIndex >= 0 && aLevelIndex < total) {
        aSceneName = levelsPreset->levels[static_cast<std::size_t>(aLevelIndex)].sceneName;
        return true;
    }
    A::Warning(Platform::FormatInvariant("Index of level out of bounds ({0}).", aLevelIndex), kSender);
    // A negative index can only come from a damaged save; starting over at the first level
    // keeps the game playable, where loading nothing would leave it waiting for ever.
    if (aLevelIndex < 0 && total > 0) {
        aSceneName = levelsPreset->levels.front().sceneName;
        return true;
    }
    return false;
}

LevelManager& LevelManager::LoadLevel(int aLevelIndex) {
    std::string sceneName;
    if (SceneForIndex(aLevelIndex, sceneName)) LoadLevel(sceneName);
    return *this;
}

LevelManager& LevelManager::LoadLevel(const std::string& aLevelName) {
    if (!HasLoader() || RefuseWhileLoading(aLevelName)) return *this;
    _loading = true;
    StartLoad(aLevelName);
    return *this;
}

bool LevelManager::RefuseWhileLoading(const std::string& aLevelName) const {
    if (!_loading) return false;
    A::Warning("A level is still loading; the load of `" + aLevelName + "` is refused.", kSender, this);
    return true;
}

void LevelManager::StartLoad(const std::string& aLevelName) {
    if (!LevelLoader::IsSafeSceneName(aLevelName)) {
        _loader->LoadScene(aLevelName); // refuses it, with an error
        LoadFailedStep(aLevelName);
        return;
    }
    _loader->LoadScene(aLevelName);
    _loader->OnFinishLoading([this] { LoadedStep(); });
    _loader->OnFailLoading([this, aLevelName] { LoadFailedStep(aLevelName); });
}

void LevelManager::LoadRandom() {
    InitRandomLevels();
    if (!levelsPreset) return; // reported by InitRandomLevels
    LoadLevel(SelectRandomLevel());
}

void LevelManager::UnloadCurrentAndLoad(int aLevelIndex) {
    std::string sceneName;
    if (SceneForIndex(aLevelIndex, sceneName)) UnloadCurrentAndLoad(sceneName);
}

void LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName) {
    if (!HasLoader() || RefuseWhileLoading(aLevelName)) return;
    _loading = true;
    StartUnloadAndLoad(aLevelName);
}

void LevelManager::StartUnloadAndLoad(const std::string& aLevelName) {
    if (!_loader->HasScene()) {
        // No level to take out of the engine (none loaded, or the last load failed): load at once.
        A::Warning("No level is loaded; loading `" + aLevelName + "` without an unload.", kSender, this);
        StartLoad(aLevelName);
        return;
    }
    if (!LevelLoader::IsSafeSceneName(aLevelName)) {
        // A name the loader refuses would unload the level and load nothing: go to the level
        // that would replace it instead.
        _loader->LoadScene(aLevelName); // refuses it, with an error
        _failedScenes.push_back(aLevelName);
        const std::string fallback = FallbackLevel();
        if (fallback.empty()) {
            A::Error("No level could be loaded.", kSender, this);
            _failedScenes.clear();
            _loading = false;
            return;
        }
        A::Warning("Level `" + aLevelName + "` did not load; loading `" + fallback + "` instead.", kSender, this);
        StartUnloadAndLoad(fallback);
        return;
    }
    _loader->UnloadCurrentAndLoad(aLevelName);
    _loader->OnBeginUnloading([this] { UnloadStep(); });
    _loader->OnFinishLoading([this] { LoadedStep(); });
    _loader->OnFailLoading([this, aLevelName] { LoadFailedStep(aLevelName); });
}

void LevelManager::UnloadCurrentAndLoadRandom() {
    InitRandomLevels();
    if (!levelsPreset) return;
    UnloadCurrentAndLoad(SelectRandomLevel());
}

void LevelManager::UnloadLevel(const std::string& aLevelName) {
    if (!HasLoader()) return;
    _loader->UnloadScene(aLevelName);
    _loader->OnBeginUnloading([this] { UnloadStep(); });
}

LevelManager& LevelManager::OnLoaded(LevelManagerDelegate aCallback) {
    _loadedCallback.Set(std::move(aCallback));
    OnLevelLoaded.Invoke();
    return *this;
}

LevelManager& LevelManager::OnUnloaded(LevelManagerDelegate aCallback) {
    _unloadedCallback.Set(std::move(aCallback));
    return *this;
}

Platform::Ref<Location> LevelManager::GetLocation(int aLevelIndex) const {
    if (!HasPreset()) return {};
    const auto& levels = levelsPreset->levels;
    if (aLevelIndex < 0 || static_cast<std::size_t>(aLevelIndex) >= levels.size()) return levelsPreset->defaultLocation;
    return levels[static_cast<std::size_t>(aLevelIndex)].location;
}

Platform::Ref<Location> LevelManager::GetDefaultLocation() const {
    if (!HasPreset()) return {};
    return levelsPreset->defaultLocation;
}

std::string LevelManager::LastScene() const {
    if (!_loader || _loader->scenesHistory.empty()) return {};
    return _loader->scenesHistory.back();
}

const std::vector<std::string>& LevelManager::ScenesHistory() const {
    static const std::vector<std::string> kNone;
    return _loader ? _loader->scenesHistory : kNone;
}

bool LevelManager::IsLevelLoaded() const { return _loader && _loader->HasScene(); }

void LevelManager::InitRandomLevels() {
    if (_randomLevelsBuilt) return;
    if (!HasPreset()) return; // stays unbuilt, so a preset set later still counts
    _randomLevels.clear();
    const auto& levels = levelsPreset->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].isAllowForRandomSelection) _randomLevels.push_back({static_cast<int>(i), 1.0f});
    }
    _randomLevelsBuilt = true;
}

int LevelManager::SelectRandomLevel() { return SelectRandomLevel(_randomLevels); }

int LevelManager::SelectRandomLevel(std::vector<RandomLevelItem>& aTable) {
    if (aTable.empty()) return 0;

    float total = 0.0f;
    for (const auto& item : aTable) total += item.probability;
    const float r = Hivekit::Utils::KivRandom::Range(0, total);

    // No span holds r only when a weight is not a number; the last entry is the fallback.
    std::size_t chosen = aTable.size() - 1;
    float s = 0.0f;
    for (std::size_t i = 0; i < aTable.size(); ++i) {
        const float weight = aTable[i].probability;
        if (s <= r && r <= s + weight) {
            chosen = i;
            break;
        }
        s += weight;
    }

    for (auto& item : aTable) item.probability += kWeightPerWait;
    aTable[chosen].probability = 0.0f;
    return aTable[chosen].levelIndex;
}

bool LevelManager::HasEntityContainer() const {
    if (Platform::SceneManager::FindGameObjectByName(entityContainerName)) return true;
    // The engine's own look-up only asserts, silently; a level without its container would
    // leave every level reference stale.
    A::Error(Platform::FormatInvariant("The level has no active `{0}` object for its entities.", entityContainerName),
             kSender, this);
    return false;
}

std::string LevelManager::FallbackLevel() const {
    if (!levelsPreset) return {};
    // The first level of the list, or the next one after those that failed already.
    for (const auto& level : levelsPreset->levels) {
        if (!LevelLoader::IsSafeSceneName(level.sceneName)) continue;
        if (std::find(_failedScenes.begin(), _failedScenes.end(), level.sceneName) != _failedScenes.end()) continue;
        return level.sceneName;
    }
    return {};
}

void LevelManager::LoadFailedStep(const std::string& aFailedScene) {
    _failedScenes.push_back(aFailedScene);
    const std::string fallback = FallbackLevel();
    if (fallback.empty()) {
        A::Error("No level could be loaded.", kSender, this);
        _failedScenes.clear(); // a later request tries every level again
        _loading = false;
        return;
    }
    A::Warning("Level `" + aFailedScene + "` did not load; loading `" + fallback + "` instead.", kSender, this);
    StartLoad(fallback);
}

std::string LevelManager::MissingContent(const std::string& aSceneName) {
    const auto scene = Platform::SceneManager::GetSceneByName(aSceneName);
    if (!scene) return "no scene";
    std::vector<std::string> missing;
    LevelContent content;
    for (std::size_t i = 0; i < scene->rootCount() && !content.Complete(); ++i) {
        if (const auto root = scene->GetRootAt(i)) FindContent(*root, content);
    }
    const auto& level = content.level;
    if (!level) {
        missing.emplace_back("no LevelComponent");
    } else if (!level->LevelExperienceConfig) {
        missing.emplace_back("no experience table on its LevelComponent");
    }
    const auto& stage = content.stage;
    if (!stage) {
        missing.emplace_back("no boss stage");
    } else if (!stage->Boss) {
        missing.emplace_back("no boss on its boss stage");
    }
    const auto& player = content.player;
    if (!player) {
        missing.emplace_back("no creature");
    } else {
        const auto& feet = player->FootsController;
        const bool hasPoints =
            feet && !feet->TargetPoints.empty() &&
            std::all_of(feet->TargetPoints.begin(), feet->TargetPoints.end(), [](const auto& aPoint) { return static_cast<bool>(aPoint); });
        if (!hasPoints) missing.emplace_back("no target points for the creature's legs");
    }
    std::string text;
    for (const auto& item : missing) text += (text.empty() ? "" : "; ") + item;
    return text;
}

void LevelManager::Later(std::function<void()> aStep) {
    // The loaded step runs inside the loader's one-shot finish callback, which is cleared when
    // it returns: a load started from there would lose its own finish callback. So the next
    // step starts from the tween update instead, and not at all once this manager is gone.
    Platform::Tweens::DelayedCall(0.0f, std::move(aStep)).SetLink(Platform::Ref<Platform::Object>(Platform::RefTo(this)));
}

bool LevelManager::AcceptLoadedLevel() {
    if (!checkLevelContent) return true;
    const std::string sceneName = _loader->CurrentScene();
    const std::string missing = MissingContent(sceneName);
    if (missing.empty()) return true;
    A::Error("Level `" + sceneName + "` is refused: " + missing + ".", kSender, this);
    _failedScenes.push_back(sceneName);
    const std::string fallback = FallbackLevel();
    if (fallback.empty()) {
        A::Error("No level could be loaded.", kSender, this);
        _failedScenes.clear();
        _loading = false;
        // Nothing stays of a refused level.
        Later([this, sceneName] {
            _loader->UnloadScene(sceneName);
            _loader->OnBeginUnloading([this] { UnloadStep(); });
        });
        return false;
    }
    A::Warning("Loading `" + fallback + "` instead.", kSender, this);
    Later([this, fallback] { StartUnloadAndLoad(fallback); });
    return false;
}

void LevelManager::LoadedStep() {
    using Hivekit::Core::KivEngine;
    if (_loader && !AcceptLoadedLevel()) return;
    _loading = false;
    _levelInEngine = true;
    _failedScenes.clear();
    if (setLoadedSceneAsActive && _loader) {
        if (auto scene = Platform::SceneManager::GetSceneByName(_loader->CurrentScene()))
            Platform::SceneManager::SetActiveScene(scene);
    }
    if (HasEntityContainer()) KivEngine::AddEntitiesFromHierarchy(entityContainerName);
    KivEngine::Initialize();
    EventFinishLoading.Invoke();
    _loadedCallback.Invoke();
}

void LevelManager::UnloadStep() {
    using Hivekit::Core::KivEngine;
    if (!_levelInEngine) {
        // A refused level never joined the engine: nothing to take out.
        _unloadedCallback.Invoke();
        return;
    }
    _levelInEngine = false;
    KivEngine::Deinitialize();
    if (HasEntityContainer()) KivEngine::RemoveEntitiesFromHierarchy(entityContainerName);
    KivEngine::Cleanup();
    _unloadedCallback.Invoke();
}

} // namespace Zumbrat
