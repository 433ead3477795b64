#pragma once
// CharacterController: an upright capsule moved by collide-and-slide (see PhysicsWorld::move).
// The transform is the truth: a teleport of the object moves the capsule before the next move.
// Move() on a disabled controller or an inactive object does nothing and says nothing.
// Sizes are in the object's local space; the capsule scales with the object but never tilts.
#include "Platform/Physics/Collider.h"

namespace Platform {

class CharacterController final : public Collider {
public:
    // Moves by aMotion (world space) and writes the new position to the transform.
    Physics::CollisionFlags Move(const glm::vec3& aMotion);
    bool isGrounded() const;
    Physics::CollisionFlags collisionFlags() const;
    // The displacement of the last move divided by the frame time it ran in.
    glm::vec3 velocity() const { return _velocity; }

    float height() const { return _settings.height; }
    void setHeight(float aHeight);
    float radius() const { return _settings.radius; }
    void setRadius(float aRadius);
    const glm::vec3& center() const { return _settings.center; }
    void setCenter(const glm::vec3& aCenter);
    float stepOffset() const { return _settings.stepOffset; }
    void setStepOffset(float aOffset);
    float slopeLimit() const { return _settings.slopeLimit; }
    void setSlopeLimit(float aDegrees);
    float skinWidth() const { return _settings.skinWidth; }
    void setSkinWidth(float aWidth);
    float minMoveDistance() const { return _settings.minMoveDistance; }
    void setMinMoveDistance(float aDistance);

protected:
    Physics::ShapeDesc Shape() const override;
    bool IsCharacterController() const override { return true; }
    Physics::ColliderId CreateInWorld(Physics::PhysicsWorld& aWorld, const Physics::ColliderDesc& aDesc) override;
    void PushShape(Physics::PhysicsWorld& aWorld, Physics::ColliderId aId) override;

private:
    Physics::ControllerDesc _settings;
    glm::vec3 _velocity{0.0f};
};

} // namespace Platform
