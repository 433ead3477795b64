/*
 * Keeps a scene's ordered, owning list of root objects, along with their pointers back to the
 * scene. AddRoot sets that pointer for the whole subtree, while RemoveRoot hands over ownership
 * and leaves the pointer to the caller. Name look-ups walk down from the roots in list order.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

Scene::Scene(std::string aName, int aHandle) : _name(std::move(aName)), _handle(aHandle) {}

Scene::~Scene() {
    // Objects held alive elsewhere (by Refs) must not point at a freed scene.
    for (auto& root : _roots) GameObject::Internal::SetSceneRecursive(*root, nullptr);
}

Ref<GameObject> Scene::GetRootAt(std::size_t aIndex) const {
    if (aIndex >= _roots.size()) return {};
    return Ref<GameObject>(_roots[aIndex]);
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.emplace_back(r);
    return out;
}

namespace {
const GameObject* FindByName(const GameObject& aObject, const std::string& aName, bool aIncludeInactive) {
    // Skipping the whole subtree loses nothing, since no child of an inactive object is active in
    // hierarchy.
    if (!aIncludeInactive && !aObject.activeInHierarchy()) return nullptr;
    if (aObject.name() == aName) return &aObject;
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i) {
        if (const GameObject* found = FindByName(aObject.ChildAt(i), aName, aIncludeInactive)) return found;
    }
    return nullptr;
}
} // namespace

Ref<GameObject> Scene::FindGameObjectByName(const std::string& aName, bool aIncludeInactive) const {
    for (const auto& root : _roots) {
        if (const GameObject* found = FindByName(*root, aName, aIncludeInactive))
            return RefTo(const_cast<GameObject*>(found));
    }
    return {};
}

void Scene::DestroyAllObjects() {
    while (!_roots.empty()) {
        // This copy keeps the object alive while it takes itself off the list. The list is read
        // anew each round, so roots added by hooks are destroyed too.
        std::shared_ptr<GameObject> root = _roots.back();
        Object::DestroyImmediate(*root);
        // A destroyed root has removed itself; guard against one that refused.
        if (!_roots.empty() && _roots.back() == root) _roots.pop_back();
    }
}

// The object must not be listed already: RemoveRoot takes out only the first match.
void Scene::AddRoot(const std::shared_ptr<GameObject>& aObject) {
    _roots.push_back(aObject);
    GameObject::Internal::SetSceneRecursive(*aObject, this);
}

// Returns empty if the object is no root of this scene. Otherwise the result may be the last
// owner, so dropping it can free the object.
std::shared_ptr<GameObject> Scene::RemoveRoot(const GameObject& aObject) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &aObject; });
    if (it == _roots.end()) return {};
    std::shared_ptr<GameObject> out = std::move(*it);
    _roots.erase(it);
    return out;
}

} // namespace Platform
