/*
 * Joins a scene object's capsule to the physics world. Setters store into _settings and then call
 * ShapeChanged; CreateInWorld and PushShape hand those same settings to the world. Move lets the
 * world resolve the motion, then brings the transform, the sync stamp and the velocity into line
 * with the result. World state is looked up by _epoch on each call, and without it the queries
 * answer false or None.
 */
#include "Platform/Physics/CharacterController.h"

#include "Platform/Core/Time.h"
#include "Platform/Physics/Internal/SceneBridge.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

using Physics::Detail::SceneBridge;

Physics::CollisionFlags CharacterController::Move(const glm::vec3& aMotion) {
    // The movement code moves a switched-off controller every frame: no effect, no log.
    if (!IsInWorld()) return Physics::CollisionFlags::None;
    auto* s = SceneBridge::StateFor(_epoch);
    if (s == nullptr) return Physics::CollisionFlags::None;
    const Physics::CollisionFlags flags = s->world->Move(_id, aMotion); // syncs teleports first
    Transform& t = transform();
    const glm::vec3 position = s->world->pose(_id).position;
    if (position != t.position()) t.setPosition(position);
    // Read after the write above, so the stamp covers the position this move has just set.
    _syncedStamp = t.changeStamp();
    const float dt = Time::deltaTime();
    // Uses the distance really covered, including any push out of overlaps, not the one asked for:
    // 0.1 units in 0.02 s gives 5 per second. A zero frame time gives zero velocity instead of a
    // division by zero.
    _velocity = dt > 0.0f ? s->world->lastDisplacement(_id) / dt : glm::vec3(0.0f);
    return flags;
}

bool CharacterController::isGrounded() const {
    auto* s = SceneBridge::StateFor(_epoch);
    return s && _id && s->world->isGrounded(_id);
}

Physics::CollisionFlags CharacterController::collisionFlags() const {
    auto* s = SceneBridge::StateFor(_epoch);
    return (s && _id) ? s->world->collisionFlags(_id) : Physics::CollisionFlags::None;
}

void CharacterController::setHeight(float aHeight) {
    _settings.height = aHeight;
    ShapeChanged();
}
void CharacterController::setRadius(float aRadius) {
    _settings.radius = aRadius;
    ShapeChanged();
}
void CharacterController::setCenter(const glm::vec3& aCenter) {
    _settings.center = aCenter;
    ShapeChanged();
}
void CharacterController::setStepOffset(float aOffset) {
    _settings.stepOffset = aOffset < 0.0f ? 0.0f : aOffset;
    ShapeChanged();
}
void CharacterController::setSlopeLimit(float aDegrees) {
    // Up to 180 is stored, but the move caps the limit at 90 when judging walkable ground, so 120
    // acts as 90.
    _settings.slopeLimit = aDegrees < 0.0f ? 0.0f : (aDegrees > 180.0f ? 180.0f : aDegrees);
    ShapeChanged();
}
void CharacterController::setSkinWidth(float aWidth) {
    _settings.skinWidth = aWidth < 0.0f ? 0.0f : aWidth;
    ShapeChanged();
}
void CharacterController::setMinMoveDistance(float aDistance) {
    _settings.minMoveDistance = aDistance < 0.0f ? 0.0f : aDistance;
    ShapeChanged();
}

Physics::ShapeDesc CharacterController::Shape() const {
    return Physics::ShapeDesc::Capsule(_settings.radius, _settings.height, Physics::CapsuleDirection::Y,
                                       _settings.center);
}

Physics::ColliderId CharacterController::CreateInWorld(Physics::PhysicsWorld& aWorld, const Physics::ColliderDesc& aDesc) {
    // Starts from the stored settings and takes just placement, layer and owner data from aDesc;
    // its other fields are not read.
    Physics::ControllerDesc d = _settings;
    d.pose = aDesc.pose;
    d.scale = aDesc.scale;
    d.layer = aDesc.layer;
    d.userData = aDesc.userData;
    return aWorld.CreateController(d);
}

void CharacterController::PushShape(Physics::PhysicsWorld& aWorld, Physics::ColliderId aId) {
    aWorld.setControllerSettings(aId, _settings);
}

} // namespace Platform
