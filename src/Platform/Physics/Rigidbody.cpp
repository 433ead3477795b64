/*
 * Holds a body's settings in _desc and forwards changes to the physics world once the object's
 * collider has joined it. Accessors reach the world through WithDriven, which asks Driven for the
 * collider to act on; with none joined, settings stay in _desc alone. Activation and destruction
 * instead walk all the object's components and call ApplyBody on the colliders concerned.
 */
#include "Platform/Physics/Rigidbody.h"

#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Internal/SceneBridge.h"
#include "Platform/Scene/GameObject.h"

#include <cmath>

namespace Platform {


// Calls aFn at most once, before returning, so the lambdas may capture locals by reference. False
// means aFn did not run and the caller's default stands.
template <class Fn>
bool Rigidbody::WithDriven(Fn&& aFn) const {
    Collider* collider = Driven();
    Physics::PhysicsWorld* world = collider ? collider->WorldIfJoined() : nullptr;
    if (world == nullptr) return false;
    aFn(*world, collider->_id);
    return true;
}

Collider* Rigidbody::Driven() const {
    if (!HasGameObject()) return nullptr;
    GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Ref<Component> component = object.GetComponentAt(i);
        auto* collider = dynamic_cast<Collider*>(component.Get());
        if (collider == nullptr || collider->IsCharacterController()) continue;
        // The first collider that is not a character controller decides: if it is outside the
        // world the result is null, even when a later one has joined.
        return collider->IsInWorld() ? collider : nullptr;
    }
    return nullptr;
}

void Rigidbody::setIsKinematic(bool aKinematic) {
    _desc.isKinematic = aKinematic;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setKinematic(id, aKinematic); });
}

void Rigidbody::setUseGravity(bool aUse) {
    _desc.useGravity = aUse;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setUseGravity(id, aUse); });
}

glm::vec3 Rigidbody::velocity() const {
    // Start from the stored velocity, which is what a caller reads back before the collider joins.
    glm::vec3 v = _desc.velocity;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { v = w.velocity(id); });
    return v;
}

void Rigidbody::setVelocity(const glm::vec3& aVelocity) {
    // A velocity handed to the world is cleared from _desc, so it is not kept as pending. Setting
    // (0, 5, 0) before joining stores it; setting (1, 0, 0) once joined goes to the world and
    // leaves zero here.
    const bool applied =
        WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setVelocity(id, aVelocity); });
    // Not in the world yet: applied when the collider joins.
    _desc.velocity = applied ? glm::vec3(0.0f) : aVelocity;
}

glm::vec3 Rigidbody::angularVelocity() const {
    glm::vec3 v(0.0f);
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { v = w.angularVelocity(id); });
    return v;
}

void Rigidbody::setAngularVelocity(const glm::vec3& aVelocity) {
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setAngularVelocity(id, aVelocity); });
}

void Rigidbody::setDrag(float aDrag) {
    // NaN must be caught here, since NaN < 0 is false and would pass the clamp below. A drag of
    // -0.5 is stored as 0.
    if (!std::isfinite(aDrag)) return;
    _desc.drag = aDrag < 0.0f ? 0.0f : aDrag;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setDrag(id, _desc.drag); });
}

void Rigidbody::setAngularDrag(float aDrag) {
    if (!std::isfinite(aDrag)) return;
    _desc.angularDrag = aDrag < 0.0f ? 0.0f : aDrag;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setAngularDrag(id, _desc.angularDrag); });
}

void Rigidbody::setMass(float aMass) {
    // The negated test turns away NaN along with zero and negatives, and isfinite stops infinity;
    // the old mass then stays.
    if (!(aMass > 0.0f) || !std::isfinite(aMass)) return;
    _desc.mass = aMass;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.setMass(id, aMass); });
}

bool Rigidbody::IsSleeping() const {
    bool sleeping = false;
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { sleeping = w.IsSleeping(id); });
    return sleeping;
}

void Rigidbody::WakeUp() {
    WithDriven([&](Physics::PhysicsWorld& w, Physics::ColliderId id) { w.WakeUp(id); });
}

void Rigidbody::HandleObjectActivated() {
    // Colliders that joined before this body was added become bodies now (on a re-activation
    // they joined with their body already).
    GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Ref<Component> component = object.GetComponentAt(i);
        auto* collider = dynamic_cast<Collider*>(component.Get());
        Physics::PhysicsWorld* world = collider ? collider->WorldIfJoined() : nullptr;
        // HasBody keeps a collider that already joined with its body from having it applied again.
        if (world != nullptr && !world->HasBody(collider->_id)) collider->ApplyBody();
    }
}

void Rigidbody::HandleDestroying() {
    // Set before the loop, so the flag already reads true while ApplyBody runs on each collider.
    _destroying = true;
    if (!HasGameObject()) return;
    GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Ref<Component> component = object.GetComponentAt(i);
        if (auto* collider = dynamic_cast<Collider*>(component.Get()); collider && collider->IsInWorld())
            collider->ApplyBody();
    }
}

} // namespace Platform
