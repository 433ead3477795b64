#pragma once
// Component: a part attached to one GameObject (owned by it). The back links to the object and
// its transform are non-owning; they are cleared when the component or its object is destroyed,
// after which gameObject()/transform() throw NullReferenceError.
#include "Platform/Core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const;
    Transform& transform() const;
    Ref<GameObject> gameObjectRef() const;
    // True while attached to a (not yet freed) object.
    bool HasGameObject() const { return _gameObject != nullptr; }

    const std::string& name() const override;
    void setName(std::string aName) override;

    const std::string& tag() const;
    bool CompareTag(const std::string& aTag) const;

    // Shortcuts to the object's look-ups.
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool aIncludeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Non-null only for Behaviours (saves dynamic casts in the lifecycle code).
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // The few base classes that per-frame walks look for among an object's components (the
    // physics sync, pointer raycasts, rect layout). Each such base names itself when it is made,
    // so a walk tells a component's family by one byte: a dynamic cast that fails compares type
    // names. A family's base is a single, non-virtual base of its classes, so a static cast
    // from Component to it is exact once the family matches.
    enum class Family : std::uint8_t { Other, Collider, Rigidbody, Graphic, CanvasGroup, Mask, RectTransform };
    Family family() const { return _family; }

protected:
    // For a family's base class only, in its constructor, with the base's own kFamily.
    void SetFamily(Family aFamily) { _family = aFamily; }
    void DestroyNow() override;

private:
    friend class GameObject;
    // Lifecycle notifications sent by the owning object. Plain components have no hooks.
    virtual void HandleObjectActivated() {}
    virtual void HandleObjectDeactivated() {}
    // Disable and destroy hooks; the object unlinks the component afterwards.
    virtual void HandleDestroying() {}
    void Attach(GameObject& aObject, Transform& aTransform);
    void Detach();
    // The object is being destroyed with this component on it.
    void MarkBeingDestroyedWithObject() { SetBeingDestroyed(); }
    void MarkDestroyedWithObject() {
        MarkDestroyed();
        Detach();
    }

    GameObject* _gameObject = nullptr; // non-owning: the object owns this component
    Transform* _transform = nullptr;   // non-owning
    Family _family = Family::Other;
};

// aComponent as T, a family's base (its T::kFamily), or nullptr for none or another family: what
// a dynamic cast to T gives, told by the family byte.
template <class T>
T* FamilyCast(Component* aComponent) {
    return aComponent != nullptr && aComponent->family() == T::kFamily ? static_cast<T*>(aComponent) : nullptr;
}
template <class T>
const T* FamilyCast(const Component* aComponent) {
    return aComponent != nullptr && aComponent->family() == T::kFamily ? static_cast<const T*>(aComponent) : nullptr;
}

} // namespace Platform

// The template members are defined in GameObject.h, which needs this class complete.
#include "Platform/Scene/GameObject.h"
