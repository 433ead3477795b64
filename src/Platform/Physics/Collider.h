#pragma once
// Collider: the scene component that puts a shape into the physics world.
//
// A collider is in the world while it is enabled and its object is active in hierarchy;
// deactivating the object or disabling the collider takes it out (its trigger contacts end
// without exit messages), destroying it removes it for good. Its pose, scale and layer come
// from its object: transform changes are pushed to the world before every physics step and
// every query, so the world never lags behind the scene.
//
// With a Rigidbody on the same object the first collider there is simulated and writes its
// pose back to the transform after each step; further colliders on that object follow the
// transform as kinematic bodies (compound bodies are not supported).
#include "Platform/Physics/PhysicsTypes.h"
#include "Platform/Scene/Component.h"

#include <cstdint>

namespace Platform {

class Rigidbody;
namespace Physics {
class PhysicsWorld;
namespace Detail {
struct SceneBridge;
}
} // namespace Physics

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return _enabled; }
    void setEnabled(bool aEnabled);
    bool isTrigger() const { return _isTrigger; }
    void setIsTrigger(bool aTrigger);

    // The Rigidbody on this object, or none.
    Ref<Rigidbody> attachedRigidbody() const;
    // World-space bounds; false while the collider is not in the world.
    bool GetBounds(glm::vec3& aMin, glm::vec3& aMax) const;
    // The collider in the physics world; none while it is not in the world.
    Physics::ColliderId physicsId() const;
    bool IsInWorld() const { return _joined; }

    static constexpr Family kFamily = Family::Collider;

protected:
    Collider() { SetFamily(kFamily); }
    // The shape in the object's local space, before its scale.
    virtual Physics::ShapeDesc Shape() const = 0;
    // Subclasses call this when a shape parameter changed.
    void ShapeChanged();
    virtual bool IsCharacterController() const { return false; }
    // How the collider enters the world and takes a new shape (a character controller differs).
    virtual Physics::ColliderId CreateInWorld(Physics::PhysicsWorld& aWorld, const Physics::ColliderDesc& aDesc);
    virtual void PushShape(Physics::PhysicsWorld& aWorld, Physics::ColliderId aId);

private:
    friend struct Physics::Detail::SceneBridge;
    friend class Rigidbody;
    friend class CharacterController;

    void HandleObjectActivated() override;
    void HandleObjectDeactivated() override;
    void HandleDestroying() override;
    void Refresh();
    void Join();
    void Leave();
    void Release();
    // The world while this collider is in it (and that world is still the scene's).
    Physics::PhysicsWorld* WorldIfJoined() const;
    // The body this collider should carry: the Rigidbody's settings for the first collider on
    // the object, a kinematic follower for others, none without a Rigidbody.
    void ApplyBody();

    Physics::ColliderId _id;
    std::uint64_t _epoch = 0;       // the scene world generation _id belongs to
    std::uint64_t _syncedStamp = 0; // transform change stamp last pushed to the world
    std::size_t _slot = 0;          // index in the scene's list of joined colliders
    int _layer = 0;
    bool _enabled = true;
    bool _isTrigger = false;
    bool _objectActive = false;
    bool _joined = false;
};

} // namespace Platform
