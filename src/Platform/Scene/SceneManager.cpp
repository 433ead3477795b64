/*
 * Keeps the loaded scenes and the active one in a SceneState held by the current Context, so the
 * calls work on that context's scenes. Scenes are made by CreateScene, by DontDestroyOnLoad on
 * first need, or by ActiveSceneOrDefault when no other scene can serve, and all three draw handles
 * from one counter. Unloading destroys the objects first and then picks another active scene,
 * passing over the one for kept objects. The active scene can therefore be empty until one is
 * created, set or asked for through ActiveSceneOrDefault.
 */
#include "Platform/Scene/SceneManager.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {
namespace {
struct SceneState {
    std::vector<std::shared_ptr<Scene>> scenes;
    std::shared_ptr<Scene> active;
    // Only counts up, so a handle is not given out again after its scene is unloaded.
    int nextHandle = 1;

    // Not copyable: a copy's destructor would mark scenes unloaded that the original still lists.
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
    // The scenes end unloaded: a Scene still held elsewhere says so.
    ~SceneState() {
        for (auto& scene : scenes) SceneManager::Internal::MarkUnloaded(*scene);
    }
};
SceneState& S() { return Context::Current().Get<SceneState>(); }
constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";
} // namespace

const std::vector<std::shared_ptr<Scene>>& SceneManager::Scenes() { return S().scenes; }

std::shared_ptr<Scene> SceneManager::CreateScene(const std::string& aName) {
    auto& s = S();
    auto scene = std::make_shared<Scene>(aName, s.nextHandle++);
    s.scenes.push_back(scene);
    // Later scenes leave the active one alone; switching takes SetActiveScene.
    if (!s.active) s.active = scene;
    return scene;
}

std::shared_ptr<Scene> SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(const std::shared_ptr<Scene>& aScene) {
    if (!aScene || !aScene->isLoaded()) {
        Debug::LogError("SetActiveScene: the scene is not loaded.");
        return false;
    }
    S().active = aScene;
    return true;
}

std::size_t SceneManager::sceneCount() { return S().scenes.size(); }

std::shared_ptr<Scene> SceneManager::GetSceneAt(std::size_t aIndex) {
    auto& s = S();
    return aIndex < s.scenes.size() ? s.scenes[aIndex] : nullptr;
}

std::shared_ptr<Scene> SceneManager::GetSceneByName(const std::string& aName) {
    for (const auto& scene : S().scenes) {
        if (scene->name() == aName) return scene;
    }
    return nullptr;
}

bool SceneManager::UnloadScene(const std::shared_ptr<Scene>& aScene) {
    auto& s = S();
    if (!aScene || !aScene->isLoaded()) return false;
    // The objects go while the scene still counts as loaded and listed; only then is the flag
    // cleared and the entry dropped. A second call stops at the isLoaded() test.
    aScene->DestroyAllObjects();
    aScene->_loaded = false;
    std::erase(s.scenes, aScene);
    if (s.active == aScene) {
        s.active.reset();
        // With DontDestroyOnLoad, A and B loaded and A active, unloading A makes B active. If only
        // DontDestroyOnLoad is left, nothing is active.
        for (const auto& scene : s.scenes) {
            if (scene->name() != kDontDestroyOnLoad) {
                s.active = scene;
                break;
            }
        }
    }
    return true;
}

bool SceneManager::MoveGameObjectToScene(GameObject& aObject, Scene& aScene) {
    if (aObject.IsDestroyed() || !aScene.isLoaded()) {
        Debug::LogError("MoveGameObjectToScene: the object is destroyed or the scene is not loaded.", &aObject);
        return false;
    }
    if (aObject.transform().parent()) {
        Debug::LogError("MoveGameObjectToScene: only root objects can be moved ('" + aObject.name() + "').", &aObject);
        return false;
    }
    // Already there counts as success, and the root order stays as it is.
    if (aObject.scene() == &aScene) return true;
    GameObject::Internal::MoveToScene(aObject, aScene);
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject& aObject) {
    std::shared_ptr<Scene> keep;
    for (const auto& scene : S().scenes) {
        if (scene->name() == kDontDestroyOnLoad) keep = scene;
    }
    if (!keep) {
        auto& s = S();
        // Built by hand because CreateScene would make this scene active when no other is.
        keep = std::make_shared<Scene>(kDontDestroyOnLoad, s.nextHandle++);
        s.scenes.push_back(keep);
    }
    MoveGameObjectToScene(aObject, *keep);
}

Ref<GameObject> SceneManager::FindGameObjectByName(const std::string& aName) {
    for (const auto& scene : S().scenes) {
        if (auto found = scene->FindGameObjectByName(aName); !found.IsEmpty()) return found;
    }
    return {};
}

Scene& SceneManager::ActiveSceneOrDefault() {
    auto& s = S();
    // An empty active slot is filled first from the loaded scenes, and "Untitled" is made only if
    // none but DontDestroyOnLoad exists. The choice is stored, so later calls return the same
    // scene.
    if (!s.active) {
        for (const auto& scene : s.scenes) {
            if (scene->name() != kDontDestroyOnLoad) {
                s.active = scene;
                break;
            }
        }
        if (!s.active) {
            s.active = std::make_shared<Scene>("Untitled", s.nextHandle++);
            s.scenes.push_back(s.active);
        }
    }
    return *s.active;
}

// Lets SceneState, which is no member of SceneManager, reach the private SetUnloaded.
void SceneManager::Internal::MarkUnloaded(Scene& aScene) { SetUnloaded(aScene); }

void SceneManager::SetUnloaded(Scene& aScene) { aScene._loaded = false; }

} // namespace Platform
