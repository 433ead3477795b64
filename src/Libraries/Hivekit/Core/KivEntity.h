#pragma once
// KivEntity: the component that makes its scene object an entity of the framework. The entity's
// components are the other components of that same object; the families of KivEngine match them
// against node classes (KivFamily) and keep the matching nodes in node lists.
//
// Look-ups (Has, Get) find the object's first component that is a T: its class, a base or an
// interface. Add and Remove change the object's components and raise the component events, which
// the engine listens to while the entity is added, so families follow the change at once.
//
// Once the entity's object is destroyed the entity has no components any more: Has reads false
// and Get none, so an engine call made with a stale entity (held through a node's Ref) never
// reaches freed memory.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Hivekit::Core {

class KivEngine;

class KivEntity : public Platform::Component {
public:
    // (aEntity, aComponentType): the entity and the class of the component added or removed.
    using ComponentChangeDelegate = Platform::Delegate<KivEntity&, std::type_index>;
    // (aEntity)
    using EntityDelegate = Platform::Delegate<KivEntity&>;

    Platform::Event<KivEntity&, std::type_index> EventComponentAdded;
    Platform::Event<KivEntity&, std::type_index> EventComponentRemoved;
    Platform::Event<KivEntity&> EventAddedToEngine;
    Platform::Event<KivEntity&> EventRemovedFromEngine;

    KivEntity() = default;
    ~KivEntity() override;

    // True between KivEngine::AddEntity and KivEngine::RemoveEntity.
    bool IsAddedToEngine() const { return _isAddedToEngine; }

    template <class T>
    bool Has() const {
        return static_cast<bool>(Get<T>());
    }
    // The object's first component that is a T; none when there is none.
    template <class T>
    Platform::Ref<T> Get() const {
        static_assert(std::is_polymorphic_v<T>, "Get<T>: T must be a component class or an interface");
        if (!HasGameObject()) return {};
        return gameObject().template GetComponent<T>();
    }

    // Adds a new T to the object and raises EventComponentAdded with (this entity, T).
    template <class T, class... Args>
    Platform::Ref<T> Add(Args&&... aArgs) {
        auto component = gameObject().template AddComponent<T>(std::forward<Args>(aArgs)...);
        EventComponentAdded.Invoke(*this, std::type_index(typeid(T)));
        return component;
    }

    // Destroys aComponent (through DestroyComponent, at the end of the frame) and raises
    // EventComponentRemoved with (this entity, the component's own class). An empty reference
    // removes nothing and raises nothing.
    template <class T>
    Platform::Ref<T> Remove(const Platform::Ref<T>& aComponent) {
        static_assert(std::is_polymorphic_v<T>, "Remove: T must be a component class or an interface");
        if (aComponent.IsEmpty()) return aComponent;
        const std::type_index ownClass(typeid(*aComponent.Get()));
        DestroyComponent(aComponent.template Cast<Platform::Component>());
        EventComponentRemoved.Invoke(*this, ownClass);
        return aComponent;
    }
    // Remove of the object's first T, if it has one.
    template <class T>
    Platform::Ref<T> Remove() {
        return Remove(Get<T>());
    }

    // The object's transform, looked up on first use.
    Platform::Transform& Transform();
    // World position and rotation, through the cached transform.
    glm::vec3 Position();
    void SetPosition(const glm::vec3& aPosition);
    glm::quat Rotation();
    void SetRotation(const glm::quat& aRotation);

protected:
    // How Remove gets rid of a component: a deferred destroy. Entities that pool or keep their
    // components override it.
    virtual void DestroyComponent(const Platform::Ref<Platform::Component>& aComponent);

private:
    friend class KivEngine;

    // Set by the engine only.
    void SetAddedToEngine(bool aAdded) { _isAddedToEngine = aAdded; }

    Platform::Ref<Platform::Transform> _cachedTransform;
    bool _isInit = false;
    bool _isAddedToEngine = false;
};

} // namespace Hivekit::Core
