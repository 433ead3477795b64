#pragma once
// Scene: a named set of root objects (owned, in order). Scenes themselves are owned by the
// SceneManager; holders keep a shared_ptr, and isLoaded() turns false once unloaded.
#include "Platform/Core/Object.h"
#include "Platform/Scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Scene {
public:
    Scene(std::string aName, int aHandle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // Unique per scene made during the run.
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }

    std::size_t rootCount() const { return _roots.size(); }
    Ref<GameObject> GetRootAt(std::size_t aIndex) const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    // Depth-first, pre-order over the roots in order; active objects only unless aIncludeInactive.
    Ref<GameObject> FindGameObjectByName(const std::string& aName, bool aIncludeInactive = false) const;
    template <class T>
    Ref<T> FindObjectOfType(bool aIncludeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<Ref<T>>& aOut, bool aIncludeInactive = false) const;

    // Destroys every root object at once (hooks run inside this call), last root first so
    // the remaining ones keep their indexes while hooks look around.
    void DestroyAllObjects();

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    void AddRoot(const std::shared_ptr<GameObject>& aObject);
    std::shared_ptr<GameObject> RemoveRoot(const GameObject& aObject);

    std::string _name;
    int _handle = 0;
    bool _loaded = true;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

template <class T>
Ref<T> Scene::FindObjectOfType(bool aIncludeInactive) const {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        if (auto found = _roots[i]->template GetComponentInChildren<T>(aIncludeInactive); !found.IsEmpty()) return found;
    }
    return {};
}

template <class T>
void Scene::FindObjectsOfType(std::vector<Ref<T>>& aOut, bool aIncludeInactive) const {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        auto found = _roots[i]->template GetComponentsInChildren<T>(aIncludeInactive);
        aOut.insert(aOut.end(), found.begin(), found.end());
    }
}

} // namespace Platform
