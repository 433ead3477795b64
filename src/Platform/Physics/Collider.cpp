/*
 * Keeps one physics-world collider in step with a scene component's state. Activation, enabling
 * and destruction all funnel into Refresh, which compares what is wanted with _joined and calls
 * Join or Leave. Leave only disables the world collider, so a later Join can reuse it, while
 * Release destroys it. The stored _id is meaningful only together with _epoch, so world access
 * outside Join goes through StateFor(_epoch).
 */
#include "Platform/Physics/Collider.h"

#include "Platform/Physics/Internal/SceneBridge.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

using Physics::Detail::SceneBridge;

Collider::~Collider() { Release(); }

void Collider::setEnabled(bool aEnabled) {
    if (_enabled == aEnabled) return;
    _enabled = aEnabled;
    Refresh();
}

void Collider::setIsTrigger(bool aTrigger) {
    if (_isTrigger == aTrigger) return;
    _isTrigger = aTrigger;
    // Tests _id rather than _joined: a collider that has left keeps its world entry, and Join does
    // not push the trigger flag again when it reuses one. Without an entry, the stored flag goes
    // in through the ColliderDesc.
    if (auto* s = SceneBridge::StateFor(_epoch); s && _id) s->world->setTrigger(_id, aTrigger);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // Every ray hit asks: the components are told by their family, not by a dynamic cast.
    if (!HasGameObject()) return {};
    const GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (Rigidbody* body = FamilyCast<Rigidbody>(object.ComponentAt(i))) return RefTo(body);
    }
    return {};
}

bool Collider::GetBounds(glm::vec3& aMin, glm::vec3& aMax) const {
    auto* s = SceneBridge::StateFor(_epoch);
    return _joined && s && s->world->bounds(_id, aMin, aMax);
}

Physics::PhysicsWorld* Collider::WorldIfJoined() const {
    auto* s = SceneBridge::StateFor(_epoch);
    return (_joined && s && _id) ? s->world.get() : nullptr;
}

Physics::ColliderId Collider::physicsId() const { return _joined ? _id : Physics::ColliderId{}; }

void Collider::ShapeChanged() {
    if (auto* s = SceneBridge::StateFor(_epoch); s && _id) PushShape(*s->world, _id);
}

Physics::ColliderId Collider::CreateInWorld(Physics::PhysicsWorld& aWorld, const Physics::ColliderDesc& aDesc) {
    return aWorld.CreateCollider(aDesc);
}

void Collider::PushShape(Physics::PhysicsWorld& aWorld, Physics::ColliderId aId) { aWorld.setShape(aId, Shape()); }

void Collider::HandleObjectActivated() {
    _objectActive = true;
    Refresh();
}

void Collider::HandleObjectDeactivated() {
    _objectActive = false;
    Refresh();
}

void Collider::HandleDestroying() {
    _objectActive = false;
    // With _objectActive false, this can only leave. Release then destroys the entry and clears
    // _id, so the destructor's later Release finds nothing to do.
    Refresh();
    Release();
}

void Collider::Refresh() {
    const bool wanted = _objectActive && _enabled && !IsDestroyed() && !IsBeingDestroyed() && HasGameObject();
    if (wanted && !_joined) Join();
    else if (!wanted && _joined) Leave();
}

void Collider::Join() {
    auto& s = SceneBridge::State();
    // Built with its object in a creation batch, it joins the simulation as the batch ends, as
    // what it is then (static, or the body its object got meanwhile).
    SceneBridge::HoldJoinsForBatch(s);
    // An id from an earlier world could match an unrelated collider in the current one, so it is
    // dropped before IsValid is asked.
    if (_id && _epoch != s.epoch) _id = {}; // made in a world that has since been reset
    const Transform& t = transform();
    const Physics::Pose pose{t.position(), t.rotation()};
    _layer = gameObject().layer();
    if (!_id || !s.world->IsValid(_id)) {
        Physics::ColliderDesc d;
        d.shape = Shape();
        d.pose = pose;
        d.scale = t.lossyScale();
        d.layer = _layer;
        d.isTrigger = _isTrigger;
        d.userData = this;
        _id = CreateInWorld(*s.world, d);
        _epoch = s.epoch;
    } else {
        s.world->setScale(_id, t.lossyScale());
        s.world->setPose(_id, pose);
        s.world->setLayer(_id, _layer);
        s.world->setEnabled(_id, true);
    }
    _syncedStamp = t.changeStamp();
    transform().AddWatcher(Transform::Watcher::Physics);
    SceneBridge::Join(*this);
    // Comes last because ApplyBody needs the _id and _epoch settled above.
    ApplyBody();
}

void Collider::Leave() {
    // Undoes the AddWatcher in Join.
    if (_joined && HasGameObject()) transform().RemoveWatcher(Transform::Watcher::Physics);
    if (auto* s = SceneBridge::StateFor(_epoch); s && _id) s->world->setEnabled(_id, false);
    SceneBridge::Leave(*this);
}

void Collider::Release() {
    if (_joined) Leave();
    // If the world has been reset, StateFor gives nullptr and the stale id is just forgotten.
    if (auto* s = SceneBridge::StateFor(_epoch); s && _id) s->world->DestroyCollider(_id);
    _id = {};
}

void Collider::ApplyBody() {
    auto* s = SceneBridge::StateFor(_epoch);
    if (s == nullptr || !_id || IsCharacterController() || !HasGameObject()) return;
    Physics::PhysicsWorld& world = *s->world;
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    // A Rigidbody being destroyed counts as absent, so the collider loses its body.
    if (!body || body->_destroying) {
        if (world.HasBody(_id)) world.DetachBody(_id);
        return;
    }
    // Only the first collider of the object is simulated; the others follow the transform.
    bool primary = true;
    GameObject& object = gameObject();
    // Component order decides. With colliders A then B, A meets itself first and stays primary; B
    // meets A first and becomes a kinematic follower. Character controllers are passed over.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Ref<Component> component = object.GetComponentAt(i);
        auto* collider = dynamic_cast<Collider*>(component.Get());
        if (collider == this) break;
        if (collider != nullptr && !collider->IsCharacterController()) {
            primary = false;
            break;
        }
    }
    // A copy, so forcing a follower kinematic leaves the Rigidbody's own settings alone.
    Physics::BodyDesc desc = body->_desc;
    if (!primary) desc.isKinematic = true;
    world.AttachBody(_id, desc);
    // Otherwise a velocity of (0, 5, 0) would launch the body again at each rejoin.
    if (primary) body->_desc.velocity = glm::vec3(0.0f); // a set velocity applies once
}

} // namespace Platform
