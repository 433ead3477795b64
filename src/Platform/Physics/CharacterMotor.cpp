// The character controller's move: collide-and-slide of an upright capsule, written on the
// backend's convex sweeps.
//
// All sweeps use the capsule grown by the skin width, so the real capsule always stops a skin
// width away from what it touches and never rests in contact. The start-of-move
// depenetration uses the same grown capsule: at rest it overlaps nothing, so it acts only
// after teleports or a rescale of the world, and then restores the skin gap.
//
// A move has three passes, like the engine's controller:
//   1. up:   the requested rise plus, when walking, the step offset;
//   2. side: the horizontal motion, sliding up walkable ground and along everything else as
//      if it were a vertical wall;
//   3. down: the requested fall plus the step lift, stopping on the first walkable surface.
// A walkable landing never slides, so the constant downward push of the movement code does
// not make the capsule creep down gentle slopes. Steeper surfaces are slid down. Steps up to
// the step offset are climbed because the side pass runs lifted; when the lifted attempt does
// not end on walkable ground and has gained height, the move is redone without the lift, so
// neither steep slopes nor higher steps can be climbed that way.
#include "Platform/Physics/Internal/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Platform::Physics {

namespace {

constexpr btScalar kGrazing = 1e-3f;        // hits along or away from the motion are ignored
constexpr btScalar kTiny2 = 1e-12f;         // squared lengths below this are no motion
constexpr btScalar kPenetrationSlop = 1e-4f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

struct SweepHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject* object = nullptr;
    int triangle = -1;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* aSelf, LayerMask aMask, const btVector3& aDirection)
        : _self(aSelf), _mask(aMask), _direction(aDirection) {}

    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        if (object == _self) return false;
        if ((static_cast<LayerMask>(aProxy->m_collisionFilterGroup) & _mask) == 0) return false;
        return object->hasContactResponse(); // triggers never block
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& aResult, bool aNormalInWorldSpace) override {
        btVector3 n = aNormalInWorldSpace ? aResult.m_hitNormalLocal
                                          : aResult.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                aResult.m_hitNormalLocal;
        if (n.length2() < kTiny2) return m_closestHitFraction;
        n.normalize();
        // Touching surfaces we move along or away from must not stop the move.
        if (n.dot(_direction) > -kGrazing) return m_closestHitFraction;
        if (aResult.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = aResult.m_hitFraction;
        hit.hit = true;
        hit.fraction = aResult.m_hitFraction;
        hit.normal = n;
        hit.point = aResult.m_hitPointLocal; // world space for sweeps
        hit.object = aResult.m_hitCollisionObject;
        hit.triangle = aResult.m_localShapeInfo ? aResult.m_localShapeInfo->m_triangleIndex : -1;
        return aResult.m_hitFraction;
    }

    SweepHit hit;

private:
    const btCollisionObject* _self;
    LayerMask _mask;
    btVector3 _direction;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* aSelf, const btCollisionObject* aProbe, LayerMask aMask)
        : self(aSelf), probe(aProbe), mask(aMask) {}

    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        if (object == self || !object->hasContactResponse()) return false;
        return (static_cast<LayerMask>(aProxy->m_collisionFilterGroup) & mask) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aWrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -aPoint.getDistance();
        if (depth <= kPenetrationSlop || depth <= deepest) return 0;
        // m_normalWorldOnB points from object B towards object A.
        const bool selfIsA = aWrap0->getCollisionObject() == probe;
        deepest = depth;
        normal = selfIsA ? aPoint.m_normalWorldOnB : -aPoint.m_normalWorldOnB;
        return 0;
    }

    const btCollisionObject* self;
    const btCollisionObject* probe;
    LayerMask mask;
    btScalar deepest = 0;
    btVector3 normal{0, 1, 0};
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

CollisionFlags PhysicsWorld::Impl::Move(ColliderRecord& aRecord, glm::vec3 aMotion) {
    // The movement code keeps moving a switched-off controller every frame: stay silent.
    if (!aRecord.enabled || !Finite(aMotion)) return CollisionFlags::None;
    ControllerState& c = *aRecord.controller;
    const ControllerDesc& settings = c.settings;
    if (glm::length(aMotion) < settings.minMoveDistance) return CollisionFlags::None;

    RunBeforeQuery(); // the transform is the truth: pick up teleports first
    if (!aRecord.inWorld) return CollisionFlags::None;

    btRigidBody& self = *aRecord.object;
    const LayerMask mask = layers.CollisionMask(aRecord.layer);
    const btScalar walkableY =
        std::cos(glm::radians(std::clamp(settings.slopeLimit, 0.0f, 90.0f))) - 1e-4f;

    auto sweep = [&](const btVector3& aFrom, const btVector3& aTo) {
        const btVector3 delta = aTo - aFrom;
        if (delta.length2() < kTiny2) return SweepHit{};
        SweepCallback callback(&self, mask, delta.normalized());
        const btTransform from(btQuaternion::getIdentity(), aFrom);
        const btTransform to(btQuaternion::getIdentity(), aTo);
        world.convexSweepTest(&c.sweepShape, from, to, callback, 0);
        return callback.hit;
    };

    // Ground is a walkable surface no higher above the bottom of the (skin-grown) capsule at
    // the start of the move than the step offset; anything higher is a wall even if its top
    // is flat, so the lifted side pass cannot carry the capsule onto a higher ledge.
    btScalar groundLimitY = 0;
    auto isGround = [&](const SweepHit& aHit) {
        if (aHit.point.y() > groundLimitY) return false;
        const ColliderRecord* other = RecordOf(aHit.object);
        const btVector3 n = other ? SurfaceNormal(*other, aHit.point, aHit.normal, aHit.triangle) : aHit.normal;
        return n.y() >= walkableY;
    };

    // 0. Depenetration: push the skin-grown capsule out of whatever it overlaps, which restores
    // the skin gap after teleports and rescales.
    const btVector3 start = ToBt(aRecord.pose.position) + ToBt(c.centerOffset);
    btVector3 origin = start;
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        c.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), origin));
        PenetrationCallback callback(&self, &c.probe, mask);
        world.contactTest(&c.probe, callback);
        if (callback.deepest <= 0) break;
        const btVector3& n = callback.normal;
        // Out of walkable ground straight up, so resolving never slides the capsule sideways.
        if (n.y() >= walkableY && n.y() > 0) origin.setY(origin.y() + callback.deepest / n.y());
        else origin += n * callback.deepest;
    }

    const btVector3 horizontal(aMotion.x, 0, aMotion.z);
    const btScalar rise = std::max(aMotion.y, 0.0f);
    const btScalar fall = std::max(-aMotion.y, 0.0f);
    const btScalar bottom = origin.y() - c.halfHeight - c.sweepShape.getRadius();
    // Resting on a walkable slope touches it above the very bottom of the capsule, by up to
    // r (1 - cos(slope limit)); that much always counts, even with no step offset.
    const btScalar slopeRise = c.sweepShape.getRadius() * (1 - std::max<btScalar>(walkableY, 0));
    groundLimitY = bottom + rise + std::max<btScalar>(std::max(settings.stepOffset, 0.0f), slopeRise) + 1e-3f;

    auto attempt = [&](btScalar aLift, CollisionFlags& aFlags, btScalar& aStepLift) {
        btVector3 p = origin;
        aFlags = CollisionFlags::None;
        aStepLift = 0;

        // 1. Up.
        const btScalar up = rise + aLift;
        if (up > 0) {
            const SweepHit hit = sweep(p, p + btVector3(0, up, 0));
            const btScalar moved = hit.hit ? up * hit.fraction : up;
            p.setY(p.y() + moved);
            if (hit.hit && moved < rise) aFlags |= CollisionFlags::Above;
            aStepLift = std::max<btScalar>(moved - rise, 0);
        }

        // 2. Side: slide up along walkable ground, along everything else as along a vertical wall.
        btVector3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny2; ++i) {
            const SweepHit hit = sweep(p, p + remaining);
            if (!hit.hit) {
                p += remaining;
                break;
            }
            p += remaining * hit.fraction;
            remaining *= (1 - hit.fraction);
            btVector3 n = hit.normal;
            if (!isGround(hit)) {
                aFlags |= CollisionFlags::Sides;
                n.setY(0);
                if (n.length2() < kTiny2) break;
                n.normalize();
            }
            remaining -= n * remaining.dot(n);
            if (remaining.dot(horizontal) <= 0) break; // never bounce back against the wish
        }

        // 3. Down: land on walkable ground, slide down steep surfaces.
        bool grounded = false;
        remaining = btVector3(0, -(fall + aStepLift), 0);
        for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny2; ++i) {
            const SweepHit hit = sweep(p, p + remaining);
            if (!hit.hit) {
                p += remaining;
                break;
            }
            p += remaining * hit.fraction;
            if (isGround(hit)) {
                grounded = true;
                break;
            }
            aFlags |= CollisionFlags::Sides;
            remaining *= (1 - hit.fraction);
            remaining -= hit.normal * remaining.dot(hit.normal);
            if (remaining.y() >= 0) break;
        }
        if (grounded) aFlags |= CollisionFlags::Below;
        return p;
    };

    CollisionFlags flags = CollisionFlags::None;
    btScalar stepLift = 0;
    const bool walking = horizontal.length2() > kTiny2;
    btVector3 end = attempt(walking ? std::max(settings.stepOffset, 0.0f) : 0.0f, flags, stepLift);
    if (stepLift > 0 && !HasFlag(flags, CollisionFlags::Below) && end.y() > origin.y() + rise + 1e-4f)
        end = attempt(0, flags, stepLift);

    aRecord.pose.position = ToGlm(end) - c.centerOffset;
    WriteTransform(aRecord, true);
    c.flags = flags;
    c.grounded = HasFlag(flags, CollisionFlags::Below);
    c.lastDisplacement = ToGlm(end - start);
    return flags;
}

} // namespace Platform::Physics
