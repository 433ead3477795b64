#pragma once
// SceneManager: the loaded scenes, in load order, and the active scene (where new objects go).
//
// Look-ups by name and by type search the loaded scenes in load order, each depth-first and
// pre-order, and find only objects that are active in hierarchy: an inactive object is never
// found by name (so keep the names code looks up, such as a level's "Stage", unique among the
// active objects).
//
// Loading is synchronous here: CreateScene() makes an empty loaded scene, a loader fills it
// (inside a CreationBatch) over as many frames as it likes, UnloadScene() destroys all of its
// objects at once and drops it.
#include "Platform/Scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneManager {
public:
    // A new, empty, loaded scene at the end of the list. The first scene becomes active.
    static std::shared_ptr<Scene> CreateScene(const std::string& aName);
    static std::shared_ptr<Scene> GetActiveScene();
    // Refused (false, error log) for a scene that is not loaded.
    static bool SetActiveScene(const std::shared_ptr<Scene>& aScene);
    static std::size_t sceneCount();
    static std::shared_ptr<Scene> GetSceneAt(std::size_t aIndex);
    // The first loaded scene of that name; nullptr if none.
    static std::shared_ptr<Scene> GetSceneByName(const std::string& aName);

    // Destroys all objects of the scene (hooks run) and removes it. If it was active, the
    // first remaining scene becomes active. Returns false if it was not loaded.
    static bool UnloadScene(const std::shared_ptr<Scene>& aScene);

    // Moves a root object (and its subtree) to the end of another loaded scene's roots.
    static bool MoveGameObjectToScene(GameObject& aObject, Scene& aScene);
    // Keeps a root object across unloads by moving it to the scene "DontDestroyOnLoad".
    static void DontDestroyOnLoad(GameObject& aObject);

    static Ref<GameObject> FindGameObjectByName(const std::string& aName);
    template <class T>
    static Ref<T> FindObjectOfType(bool aIncludeInactive = false);
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType(bool aIncludeInactive = false);

    // The active scene, making "Untitled" when nothing is loaded (where GameObject::Create puts
    // new objects).
    static Scene& ActiveSceneOrDefault();

    struct Internal {
        // For the scene state's end: its scenes read as unloaded from then on.
        static void MarkUnloaded(Scene& aScene);
    };

private:
    static const std::vector<std::shared_ptr<Scene>>& Scenes();
    static void SetUnloaded(Scene& aScene);
};

template <class T>
Ref<T> SceneManager::FindObjectOfType(bool aIncludeInactive) {
    const auto& scenes = Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (auto found = scenes[i]->template FindObjectOfType<T>(aIncludeInactive); !found.IsEmpty()) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> SceneManager::FindObjectsOfType(bool aIncludeInactive) {
    std::vector<Ref<T>> out;
    const auto& scenes = Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) scenes[i]->template FindObjectsOfType<T>(out, aIncludeInactive);
    return out;
}

} // namespace Platform
