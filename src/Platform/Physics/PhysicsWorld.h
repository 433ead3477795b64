#pragma once
// One physics world: colliders, rigid bodies, character controllers, queries and trigger
// events, simulated on Bullet behind this interface (no backend header leaks out).
//
// Everything is addressed by ColliderId. A collider without a body is static (it may still be
// moved by setting its pose); attaching a body makes it dynamic or kinematic. A character
// controller is a collider too (an upright capsule), so rays and triggers see it.
//
// The world is single-threaded and deterministic for a fixed sequence of calls.
#include "Platform/Physics/PhysicsLayers.h"
#include "Platform/Physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::Physics {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World settings ---
    glm::vec3 gravity() const;                 // (0, -9.81, 0) by default
    void setGravity(glm::vec3 aGravity);
    const PhysicsLayers& layers() const;
    void setLayers(const PhysicsLayers& aLayers); // re-filters every collider
    // Whether ray and line casts report trigger colliders. On by default, as in the engine.
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool aHit);
    // Whether a dynamic body that joins the world at rest (lying still on what carries it from
    // its first steps on) may sleep as soon as that is known, instead of after the whole rest
    // window of any other body. On by default; off, every body waits the window.
    bool restOnArrival() const;
    void setRestOnArrival(bool aEarly);
    // Whether queries and trigger checks leave out the tests whose answer cannot change what
    // they report (a static trigger against a static collider, a capsule sweep against what
    // lies wholly behind it, the rewrite of a pose that is already the object's). On by
    // default; off, every candidate the broadphase gives is tested, for comparing the two.
    // The results are the same either way, bit for bit.
    bool pruneQueries() const;
    void setPruneQueries(bool aPrune);
    // Called at the start of every step and every query, so the owner can push pending
    // transform changes first (the "sync dirty transforms" pass).
    void setBeforeQuery(std::function<void()> aSync);

    // --- Colliders ---
    ColliderId CreateCollider(const ColliderDesc& aDesc);
    void DestroyCollider(ColliderId aId);      // harmless on stale ids
    bool IsValid(ColliderId aId) const;
    std::size_t colliderCount() const;
    // While joins are held (holds count), colliders and bodies that would join the simulation
    // wait, and join in the order each last asked when the last hold ends; a step, a query or
    // any other change to the world joins them first, so nothing can tell they waited. A scene
    // built in one go so adds each collider once, as what it ends up: a collider made static
    // and given its body right after joins once, as the body.
    void HoldJoins();
    void ReleaseJoins();

    // The object's pose. Static and dynamic colliders jump there; a kinematic body moves there
    // in the next step, pushing dynamic bodies on its way.
    void setPose(ColliderId aId, const Pose& aPose);
    Pose pose(ColliderId aId) const;
    void setScale(ColliderId aId, glm::vec3 aScale);
    glm::vec3 scale(ColliderId aId) const;
    // As setScale then setPose, with one write of the object: what the scene's sync does for a
    // moved transform (a growth rescales every collider under the world each frame).
    void setScaleAndPose(ColliderId aId, glm::vec3 aScale, const Pose& aPose);
    void setShape(ColliderId aId, const ShapeDesc& aShape);
    // A disabled collider (and its body) leaves the simulation and the queries; its trigger
    // pairs end without exit events.
    void setEnabled(ColliderId aId, bool aEnabled);
    bool enabled(ColliderId aId) const;
    void setTrigger(ColliderId aId, bool aTrigger);
    bool isTrigger(ColliderId aId) const;
    void setLayer(ColliderId aId, int aLayer);
    int layer(ColliderId aId) const;
    void setUserData(ColliderId aId, void* aUserData);
    void* userData(ColliderId aId) const;
    // World-space bounds of the collider's shape; false when it has none.
    bool bounds(ColliderId aId, glm::vec3& aMin, glm::vec3& aMax) const;

    // --- Rigid bodies (on a collider) ---
    // A mesh collider's body is always kinematic (non-convex shapes cannot be simulated).
    void AttachBody(ColliderId aId, const BodyDesc& aDesc);
    void DetachBody(ColliderId aId);
    bool HasBody(ColliderId aId) const;
    void setKinematic(ColliderId aId, bool aKinematic);
    bool isKinematic(ColliderId aId) const;
    void setUseGravity(ColliderId aId, bool aUse);
    bool useGravity(ColliderId aId) const;
    void setVelocity(ColliderId aId, glm::vec3 aVelocity);
    glm::vec3 velocity(ColliderId aId) const;
    void setAngularVelocity(ColliderId aId, glm::vec3 aVelocity);
    glm::vec3 angularVelocity(ColliderId aId) const;
    void setDrag(ColliderId aId, float aDrag);
    float drag(ColliderId aId) const;
    void setAngularDrag(ColliderId aId, float aDrag);
    float angularDrag(ColliderId aId) const;
    void setMass(ColliderId aId, float aMass);
    float mass(ColliderId aId) const;
    bool IsSleeping(ColliderId aId) const;
    void WakeUp(ColliderId aId);

    // --- Character controllers ---
    ColliderId CreateController(const ControllerDesc& aDesc);
    bool IsController(ColliderId aId) const;
    // Collide-and-slide by a world-space motion. Returns the sides touched; a disabled or
    // unknown controller, or a motion shorter than the minimum move distance, does nothing.
    CollisionFlags Move(ColliderId aId, glm::vec3 aMotion);
    bool isGrounded(ColliderId aId) const;
    CollisionFlags collisionFlags(ColliderId aId) const;
    // Settings (unscaled sizes; the scale comes from setScale).
    ControllerDesc controllerSettings(ColliderId aId) const;
    void setControllerSettings(ColliderId aId, const ControllerDesc& aSettings); // pose, scale, layer, enabled, userData ignored
    // The controller's velocity over its last move (motion / time between moves is the
    // caller's business; this is the last actual displacement).
    glm::vec3 lastDisplacement(ColliderId aId) const;

    // --- Queries ---
    // Closest hit along the ray within aMaxDistance (may be infinite). A zero or non-finite
    // direction hits nothing. Colliders whose shape holds the origin are not reported.
    std::optional<RayHit> Raycast(glm::vec3 aOrigin, glm::vec3 aDirection, float aMaxDistance,
                                      LayerMask aMask = kDefaultRaycastLayers);
    std::optional<RayHit> Linecast(glm::vec3 aFrom, glm::vec3 aTo, LayerMask aMask = kDefaultRaycastLayers);

    // --- Simulation ---
    // One step of aDt seconds (the fixed step). Fills triggerEvents() and awakeBodies().
    void Step(float aDt);
    // Trigger enters and exits found by the last step, in a stable order.
    const std::vector<TriggerEvent>& triggerEvents() const;
    // Dynamic bodies that were awake in the last step (their poses may have changed).
    const std::vector<ColliderId>& awakeBodies() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform::Physics
