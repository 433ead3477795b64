#pragma once
// Rigidbody: makes the first collider on its object a simulated body (see Collider). Settings
// keep their values while the object is inactive and apply when its collider joins the world.
// drag has the engine's meaning: each step multiplies the velocity by 1 / (1 + drag * dt).
#include "Platform/Physics/PhysicsTypes.h"
#include "Platform/Scene/Component.h"

namespace Platform {

class Collider;

class Rigidbody final : public Component {
public:
    static constexpr Family kFamily = Family::Rigidbody;
    Rigidbody() { SetFamily(kFamily); }

    bool isKinematic() const { return _desc.isKinematic; }
    void setIsKinematic(bool aKinematic);
    bool useGravity() const { return _desc.useGravity; }
    void setUseGravity(bool aUse);
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& aVelocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& aVelocity);
    float drag() const { return _desc.drag; }
    void setDrag(float aDrag);
    float angularDrag() const { return _desc.angularDrag; }
    void setAngularDrag(float aDrag);
    float mass() const { return _desc.mass; }
    void setMass(float aMass);

    bool IsSleeping() const;
    void WakeUp();

    const Physics::BodyDesc& settings() const { return _desc; }

private:
    friend class Collider;
    void HandleObjectActivated() override;
    void HandleDestroying() override;
    // The collider this body drives while it is in the world; nullptr otherwise.
    Collider* Driven() const;
    // Runs aFn(world, id) on the driven collider; false when there is none.
    template <class Fn>
    bool WithDriven(Fn&& aFn) const;

    Physics::BodyDesc _desc;
    bool _destroying = false;
};

} // namespace Platform
