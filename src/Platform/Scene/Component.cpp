/*
 * Links a component to the object it sits on through two raw pointers that Attach sets together
 * and Detach clears together. The name is read and written through the object and falls back to
 * the component's own when unattached, while the tag has no fallback and goes through the throwing
 * gameObject().
 */
#include "Platform/Scene/Component.h"

#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

Component::Component() = default;
Component::~Component() = default;

GameObject& Component::gameObject() const {
    if (!_gameObject) Detail::ThrowNullReference();
    return *_gameObject;
}

Transform& Component::transform() const {
    if (!_transform) Detail::ThrowNullReference();
    return *_transform;
}

Ref<GameObject> Component::gameObjectRef() const { return _gameObject ? RefTo(_gameObject) : Ref<GameObject>(); }

const std::string& Component::name() const { return _gameObject ? _gameObject->name() : Object::name(); }

void Component::setName(std::string aName) {
    if (_gameObject)
        _gameObject->setName(std::move(aName));
    else
        Object::setName(std::move(aName));
}

const std::string& Component::tag() const { return gameObject().tag(); }
bool Component::CompareTag(const std::string& aTag) const { return gameObject().CompareTag(aTag); }

void Component::Attach(GameObject& aObject, Transform& aTransform) {
    _gameObject = &aObject;
    _transform = &aTransform;
}

void Component::Detach() {
    _gameObject = nullptr;
    _transform = nullptr;
}

// Hooks run first, while the links still work. RemoveComponent drops the object's owning pointer,
// so the caller must hold another for Detach to be valid.
void Component::DestroyNow() {
    SetBeingDestroyed();
    HandleDestroying();
    if (_gameObject) _gameObject->RemoveComponent(*this);
    Detach();
}

} // namespace Platform
