/*
 * Builds, activates and tears down trees of objects. An object owns its components by shared
 * pointer, its transform among them, and the transform holds the child objects, so walks visit
 * components first and then children. A change of active state flows down through
 * RefreshActiveState, which notifies components only where the effective state changed.
 * Destruction goes in stages: disable hooks over the subtree, destroy hooks over it, unlinking
 * from parent or scene, then marking everything destroyed. Hooks can change the lists, so the
 * walks that call them use indices and hold a shared pointer to the current item.
 */
#include "Platform/Scene/GameObject.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

namespace {
struct LayerChangeCount {
    std::uint64_t changes = 0;
};
std::uint64_t& LayerChanges() { return Context::Current().Get<LayerChangeCount>().changes; }
} // namespace

GameObject::GameObject(Token, std::string aName) : Object(std::move(aName)) {}

GameObject::~GameObject() {
    // Components and children held alive by Refs must not point at this object any more.
    for (auto& c : _components) c->Detach();
    // The transform is owned through _components, which is released only after this body, so it
    // can still be read here.
    if (_transform) {
        for (auto& child : _transform->_children) child->_transform->_parent = nullptr;
    }
}

Ref<GameObject> GameObject::Create(std::string aName) { return CreateIn(std::move(aName), SceneManager::ActiveSceneOrDefault()); }

Ref<GameObject> GameObject::Create(std::string aName, Scene& aScene) {
    if (!aScene.isLoaded()) {
        Debug::LogError("Cannot create '" + aName + "' in a scene that is not loaded.");
        return {};
    }
    return CreateIn(std::move(aName), aScene);
}

Ref<GameObject> GameObject::CreateIn(std::string aName, Scene& aScene) {
    auto object = std::make_shared<GameObject>(Token{}, std::move(aName));
    auto transform = std::make_shared<Transform>();
    // Attached by hand because AttachComponent dereferences _transform, which is not set yet. The
    // transform becomes its own transform() and the first component.
    transform->Attach(*object, *transform);
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    aScene.AddRoot(object);
    // Last, once the transform and the scene root are in place, since activation may reach both.
    object->RefreshActiveState();
    return Ref<GameObject>(object);
}

Ref<GameObject> GameObject::Find(const std::string& aName) { return SceneManager::FindGameObjectByName(aName); }

void GameObject::setLayer(int aLayer) {
    if (aLayer < 0 || aLayer > 31) {
        Debug::LogError("A layer must be in 0..31 (got " + std::to_string(aLayer) + ").", this);
        return;
    }
    // Setting the same layer again leaves the counter alone, so a changed count means some
    // object's layer really changed.
    if (aLayer == _layer) return;
    _layer = aLayer;
    ++LayerChanges();
}

std::uint64_t GameObject::LayerChangeCount() { return LayerChanges(); }

void GameObject::SetActive(bool aActive) {
    if (IsDestroyed() || _activeSelf == aActive) return;
    _activeSelf = aActive;
    // During destruction only the flag is stored; DisableForDestroy sends the deactivation itself.
    if (IsBeingDestroyed()) return;
    RefreshActiveState();
}

void GameObject::RefreshActiveState() {
    if (IsDestroyed() || IsBeingDestroyed()) return;
    const GameObject* parent = ParentObject();
    // Uses the parent's effective state, not its own flag: a child with _activeSelf true under an
    // inactive parent gets false, and turns true when the parent's walk reaches it.
    const bool desired = _activeSelf && (parent ? parent->_activeInHierarchy : true);
    // Children depend only on this value, so when it is unchanged the whole subtree below can be
    // skipped.
    if (desired == _activeInHierarchy) return;
    auto keep = shared_from_this();
    // Set before the hooks so a nested change compares against the new state. If a hook calls
    // SetActive(false) during activation, the nested call sets this to false and notifies the
    // subtree, and the outer loop then sees false against desired true and returns.
    _activeInHierarchy = desired;
    // Hooks may change activity again; the nested change then did the rest of the walk.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy != desired || IsBeingDestroyed()) return;
        std::shared_ptr<Component> c = _components[i];
        if (desired)
            c->HandleObjectActivated();
        else
            c->HandleObjectDeactivated();
    }
    for (std::size_t i = 0; i < _transform->_children.size(); ++i) {
        if (_activeInHierarchy != desired || IsBeingDestroyed()) return;
        std::shared_ptr<GameObject> child = _transform->_children[i];
        child->RefreshActiveState();
    }
}

bool GameObject::AttachComponent(const std::shared_ptr<Component>& aComponent) {
    // A null component is refused with this same message.
    if (!aComponent || IsDestroyed() || IsBeingDestroyed()) {
        Debug::LogError("Cannot add a component to the destroyed object '" + name() + "'.", this);
        return false;
    }
    aComponent->Attach(*this, *_transform);
    _components.push_back(aComponent);
    // On an inactive object nothing is sent now; RefreshActiveState notifies the component when
    // the object becomes active.
    if (_activeInHierarchy) aComponent->HandleObjectActivated();
    return true;
}

void GameObject::RemoveComponent(Component& aComponent) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &aComponent; });
    if (it != _components.end()) _components.erase(it);
}

Ref<Component> GameObject::GetComponentAt(std::size_t aIndex) const {
    if (aIndex >= _components.size()) return {};
    return Ref<Component>(_components[aIndex]);
}

std::size_t GameObject::ChildCount() const { return _transform ? _transform->_children.size() : 0; }

GameObject& GameObject::ChildAt(std::size_t aIndex) const { return *_transform->_children.at(aIndex); }

GameObject* GameObject::ParentObject() const {
    if (!_transform || !_transform->_parent) return nullptr;
    return _transform->_parent->_gameObject;
}

void GameObject::RunDestroyHooks() {
    // Disable hooks first, over the whole subtree as a deactivation would, then destroy hooks;
    // both pre-order.
    DisableForDestroy();
    DestroyHooks();
}

// Every component is marked before the first hook runs, so from then on SetActive only stores its
// flag and AttachComponent refuses. Unlike in RefreshActiveState, _activeInHierarchy keeps its
// value during this object's own hooks and is cleared before the children's.
void GameObject::DisableForDestroy() {
    SetBeingDestroyed();
    for (auto& c : _components) c->MarkBeingDestroyedWithObject();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        std::shared_ptr<Component> c = _components[i];
        c->HandleObjectDeactivated();
    }
    _activeInHierarchy = false;
    for (std::size_t i = 0; i < _transform->_children.size(); ++i) {
        std::shared_ptr<GameObject> child = _transform->_children[i];
        if (!child->IsDestroyed() && !child->IsBeingDestroyed()) child->DisableForDestroy();
    }
}

void GameObject::DestroyHooks() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        std::shared_ptr<Component> c = _components[i];
        c->HandleDestroying();
    }
    for (std::size_t i = 0; i < _transform->_children.size(); ++i) {
        std::shared_ptr<GameObject> child = _transform->_children[i];
        // Tests only IsDestroyed: DisableForDestroy has already marked the subtree as being
        // destroyed, so testing that as well would skip every child.
        if (!child->IsDestroyed()) child->DestroyHooks();
    }
}

// Runs after all hooks and calls none. Clearing the child list releases the owning pointers; a
// child still held elsewhere survives in memory, marked destroyed and without a parent or scene.
void GameObject::FinishDestroy() {
    for (auto& c : _components) c->MarkDestroyedWithObject();
    for (auto& child : _transform->_children) {
        child->FinishDestroy();
        child->_transform->_parent = nullptr;
    }
    _transform->_children.clear();
    _scene = nullptr;
    MarkDestroyed();
}

void GameObject::DestroyNow() {
    auto keep = std::static_pointer_cast<GameObject>(shared_from_this());
    // Hooks first, while the hierarchy is intact.
    RunDestroyHooks();
    // Then unlink from the parent or the scene (this drops the owning pointer; keep holds it).
    if (Transform* parent = _transform->_parent) {
        auto& siblings = parent->_children;
        std::erase_if(siblings, [&](const auto& c) { return c.get() == this; });
        _transform->_parent = nullptr;
    } else if (_scene) {
        _scene->RemoveRoot(*this);
    }
    FinishDestroy();
}

void GameObject::Internal::MoveToScene(GameObject& aObject, Scene& aScene) {
    // RemoveRoot drops the scene's owning pointer, so this one keeps the object alive until
    // AddRoot takes it.
    auto keep = std::static_pointer_cast<GameObject>(aObject.shared_from_this());
    if (aObject._scene) aObject._scene->RemoveRoot(aObject);
    aScene.AddRoot(keep);
}

// A null aScene clears the link through the whole subtree.
void GameObject::Internal::SetSceneRecursive(GameObject& aObject, Scene* aScene) {
    aObject._scene = aScene;
    if (!aObject._transform) return;
    for (auto& child : aObject._transform->_children) SetSceneRecursive(*child, aScene);
}

void GameObject::Internal::RefreshActive(GameObject& aObject) { aObject.RefreshActiveState(); }

} // namespace Platform
