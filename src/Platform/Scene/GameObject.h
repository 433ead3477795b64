#pragma once
// GameObject: a named scene object with a tag, a layer, an own active flag and an ordered list of
// components, the first of which is always its Transform.
//
// Activity: activeInHierarchy = activeSelf and the parent active in hierarchy. Changing it (by
// SetActive or re-parenting) runs the components' hooks at once, in component order, the object
// before its children: creation (first activation only) and enable when it becomes active;
// disable when it becomes inactive, which also ends every run its behaviours started.
//
// Look-ups match by dynamic_cast (ComponentCast.h), so T may be the class, a base or an interface. The "in
// children" forms walk depth-first, pre-order (the object itself first, children in index
// order) and, unless aIncludeInactive, only over objects active in hierarchy (the object
// itself included).
#include "Platform/Core/Object.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentCast.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Scene;
class Transform;

// Set-up a component type gets before it is attached, known from its static type (Behaviour.h
// specialises it to note which frame hooks the type overrides). The default does nothing.
template <class T, class = void>
struct ComponentSetup {
    static void Apply(T&) {}
};

class GameObject final : public Object {
    struct Token {};

public:
    // Made by Create() only (the token keeps the constructor private in effect).
    GameObject(Token, std::string aName);
    ~GameObject() override;

    // A new, active root object at the end of the active scene (one named "Untitled" is made
    // if no scene is loaded yet).
    static Ref<GameObject> Create(std::string aName = "New Game Object");
    // A new, active root object at the end of aScene.
    static Ref<GameObject> Create(std::string aName, Scene& aScene);
    // The first object named aName among the active objects of the loaded scenes.
    static Ref<GameObject> Find(const std::string& aName);

    Transform& transform() const { return *_transform; }
    // The scene the object lives in (non-owning; nullptr once destroyed).
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool aActive);

    const std::string& tag() const { return _tag; }
    void setTag(std::string aTag) { _tag = std::move(aTag); }
    bool CompareTag(const std::string& aTag) const { return _tag == aTag; }
    // 0..31; other values are refused with an error log.
    int layer() const { return _layer; }
    void setLayer(int aLayer);
    // Counts the layer changes of all objects, so a consumer that caches layers (physics) can
    // tell with one comparison whether any changed since it last looked.
    static std::uint64_t LayerChangeCount();

    // Adds a component built from aArgs. If the object is active in hierarchy the component's
    // creation and enable hooks run inside this call; otherwise at the object's first
    // activation. Refused (empty Ref, error log) on a destroyed object or one being destroyed.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... aArgs);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    void GetComponents(std::vector<Ref<T>>& aOut) const; // appends; reuse aOut to avoid allocation
    template <class T>
    Ref<T> GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool aIncludeInactive = false) const;
    // The object itself, then its parents; active objects only.
    template <class T>
    Ref<T> GetComponentInParent() const;

    std::size_t componentCount() const { return _components.size(); }
    Ref<Component> GetComponentAt(std::size_t aIndex) const;
    // The same without a handle, for walks that must not touch reference counts.
    Component* ComponentAt(std::size_t aIndex) const {
        return aIndex < _components.size() ? _components[aIndex].get() : nullptr;
    }

    // Hierarchy helpers used by the look-ups (children in index order).
    std::size_t ChildCount() const;
    GameObject& ChildAt(std::size_t aIndex) const;
    GameObject* ParentObject() const;

    struct Internal {
        // Moves a root object to the end of another scene's roots (SceneManager uses it).
        static void MoveToScene(GameObject& aObject, Scene& aScene);
        // Sets the scene of an object and its subtree.
        static void SetSceneRecursive(GameObject& aObject, Scene* aScene);
        // Re-evaluates activeInHierarchy after a re-parent and runs the hooks it implies.
        static void RefreshActive(GameObject& aObject);
    };

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Component;
    friend class Scene;

    static Ref<GameObject> CreateIn(std::string aName, Scene& aScene);
    bool AttachComponent(const std::shared_ptr<Component>& aComponent);
    void RemoveComponent(Component& aComponent);
    void RefreshActiveState();
    void RunDestroyHooks();
    void DisableForDestroy();
    void DestroyHooks();
    void FinishDestroy();

    template <class T>
    static Ref<T> FindInTree(const GameObject& aObject, bool aIncludeInactive);
    template <class T>
    static void CollectInTree(const GameObject& aObject, bool aIncludeInactive, std::vector<Ref<T>>& aOut);

    std::vector<std::shared_ptr<Component>> _components; // owning, in order; [0] is the Transform
    Transform* _transform = nullptr;                     // non-owning view of _components[0]
    Scene* _scene = nullptr;                             // non-owning
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
};

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... aArgs) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    if (IsDestroyed() || IsBeingDestroyed()) {
        AttachComponent(nullptr); // logs the refusal
        return {};
    }
    auto component = std::make_shared<T>(std::forward<Args>(aArgs)...);
    ComponentSetup<T>::Apply(*component);
    Ref<T> ref(component);
    AttachComponent(component);
    return ref;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (T* p = ComponentCast<T>(c.get())) return Ref<T>(c, p);
    }
    return {};
}

template <class T>
void GameObject::GetComponents(std::vector<Ref<T>>& aOut) const {
    for (const auto& c : _components) {
        if (T* p = ComponentCast<T>(c.get())) aOut.emplace_back(c, p);
    }
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    GetComponents<T>(out);
    return out;
}

template <class T>
Ref<T> GameObject::FindInTree(const GameObject& aObject, bool aIncludeInactive) {
    if (!aIncludeInactive && !aObject.activeInHierarchy()) return {};
    if (auto found = aObject.GetComponent<T>(); !found.IsEmpty()) return found;
    const std::size_t n = aObject.ChildCount();
    for (std::size_t i = 0; i < n && i < aObject.ChildCount(); ++i) {
        if (auto found = FindInTree<T>(aObject.ChildAt(i), aIncludeInactive); !found.IsEmpty()) return found;
    }
    return {};
}

template <class T>
void GameObject::CollectInTree(const GameObject& aObject, bool aIncludeInactive, std::vector<Ref<T>>& aOut) {
    if (!aIncludeInactive && !aObject.activeInHierarchy()) return;
    aObject.GetComponents<T>(aOut);
    for (std::size_t i = 0; i < aObject.ChildCount(); ++i) CollectInTree<T>(aObject.ChildAt(i), aIncludeInactive, aOut);
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool aIncludeInactive) const {
    return FindInTree<T>(*this, aIncludeInactive);
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool aIncludeInactive) const {
    std::vector<Ref<T>> out;
    CollectInTree<T>(*this, aIncludeInactive, out);
    return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
        if (!o->activeInHierarchy()) continue;
        if (auto found = o->GetComponent<T>(); !found.IsEmpty()) return found;
    }
    return {};
}

// Component's shortcuts need the complete GameObject.
template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject().template GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject().template GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool aIncludeInactive) const {
    return gameObject().template GetComponentInChildren<T>(aIncludeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool aIncludeInactive) const {
    return gameObject().template GetComponentsInChildren<T>(aIncludeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return gameObject().template GetComponentInParent<T>();
}

} // namespace Platform
