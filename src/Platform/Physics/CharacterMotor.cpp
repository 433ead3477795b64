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

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

namespace Platform::Physics {

namespace {

constexpr btScalar kGrazing = 1e-3f;        // hits along or away from the motion are ignored
constexpr btScalar kTiny2 = 1e-12f;         // squared lengths below this are no motion
constexpr btScalar kPenetrationSlop = 1e-4f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Added to a move's reach when gathering the leaves near it, so rounding cannot leave out one
// that a sweep's own test would meet.
constexpr btScalar kGatherPad = 0.01f;
// How far behind the capsule's core an object must lie for its sweep test to be left out: a
// centimetre, plus a relative share for the rounding of coordinates as large as a level's.
constexpr btScalar kBehindGap = 0.01f;
constexpr btScalar kBehindRounding = 1e-5f;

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

bool Finite(glm::vec3 aV) { return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z); }

// Where one attempt of a move ends, what it touched on the way, and how much of the step lift
// it kept (the height gained by the up pass beyond the requested rise).
struct Attempt {
    btVector3 end;
    CollisionFlags flags = CollisionFlags::None;
    btScalar stepLift = 0;
};

// One move of one controller: the sweeps and the ground test its passes share, and the passes
// themselves. Made for a single call of Move and dropped after it.
// The broadphase leaves a box meets, in the order of the broadphase's own walks: the tree of
// movers, then the resting tree, each depth first with the second child first.
struct LeafCollector final : btDbvt::ICollide {
    explicit LeafCollector(std::vector<const btDbvtNode*>& aOut) : out(aOut) {}
    void Process(const btDbvtNode* aLeaf) override { out.push_back(aLeaf); }
    std::vector<const btDbvtNode*>& out;
};

class CapsuleMove {
public:
    CapsuleMove(PhysicsWorld::Impl& aWorld, ColliderRecord& aRecord, glm::vec3 aMotion)
        : _world(aWorld), _self(*aRecord.object), _controller(*aRecord.controller),
          _mask(aWorld.layers.CollisionMask(aRecord.layer)),
          _walkableY(std::cos(glm::radians(std::clamp(_controller.settings.slopeLimit, 0.0f, 90.0f))) - 1e-4f),
          _horizontal(aMotion.x, 0, aMotion.z), _rise(std::max(aMotion.y, 0.0f)), _fall(std::max(-aMotion.y, 0.0f)) {}

    // The leaves of both broadphase trees within the move's reach of aCentre: every place its
    // sweeps start or end lies within the rise, the step lift, the horizontal motion and the
    // fall of it, as each pass and each slide covers at most what it has left. The sweeps and
    // the first overlap test then pick their own leaves from these by the broadphase's own
    // tests, in its own order, instead of each walking both trees again.
    void Gather(const btVector3& aCentre) {
        const btScalar lift = StepOffset();
        const btScalar reach = _rise + lift + _horizontal.length() + _fall + lift + kGatherPad;
        btVector3 low, high;
        _controller.sweepShape.getAabb(btTransform(btQuaternion::getIdentity(), aCentre), low, high);
        const btVector3 grow(reach, reach, reach);
        const btDbvtVolume box = btDbvtVolume::FromMM(low - grow, high + grow);
        _controller.nearby.clear();
        LeafCollector collector(_controller.nearby);
        for (const btDbvt& tree : _world.broadphase.m_sets)
            tree.collideTVNoStackAlloc(tree.m_root, box, _controller.stack, collector);
    }

    // 0. Depenetration: push the skin-grown capsule out of whatever it overlaps, which restores
    // the skin gap after teleports and rescales. Returns the freed centre.
    btVector3 Depenetrate(btVector3 aCentre) {
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            _controller.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), aCentre));
            PenetrationCallback callback(&_self, &_controller.probe, _mask);
            if (i == 0) ContactTest(callback);
            else _world.world.contactTest(&_controller.probe, callback);
            if (callback.deepest <= 0) break;
            const btVector3& n = callback.normal;
            // Out of walkable ground straight up, so resolving never slides the capsule sideways.
            if (n.y() >= _walkableY && n.y() > 0) aCentre.setY(aCentre.y() + callback.deepest / n.y());
            else aCentre += n * callback.deepest;
        }
        return aCentre;
    }

    // The centre every attempt starts from (after depenetration). Ground is a walkable surface
    // no higher above the bottom of the (skin-grown) capsule there than the step offset;
    // anything higher is a wall even if its top is flat, so the lifted side pass cannot carry
    // the capsule onto a higher ledge.
    void StartAt(const btVector3& aOrigin) {
        _origin = aOrigin;
        const btScalar bottom = aOrigin.y() - _controller.halfHeight - _controller.sweepShape.getRadius();
        // Resting on a walkable slope touches it above the very bottom of the capsule, by up to
        // r (1 - cos(slope limit)); that much always counts, even with no step offset.
        const btScalar slopeRise = _controller.sweepShape.getRadius() * (1 - std::max<btScalar>(_walkableY, 0));
        _groundLimitY = bottom + _rise + std::max<btScalar>(StepOffset(), slopeRise) + 1e-3f;
    }

    bool Walking() const { return _horizontal.length2() > kTiny2; }
    btScalar StepOffset() const { return std::max(_controller.settings.stepOffset, 0.0f); }
    // Whether a lifted attempt climbed something it may not: it kept some lift, found no ground
    // and ended higher than the requested rise.
    bool ClimbedTooHigh(const Attempt& aAttempt) const {
        return aAttempt.stepLift > 0 && !HasFlag(aAttempt.flags, CollisionFlags::Below) &&
               aAttempt.end.y() > _origin.y() + _rise + 1e-4f;
    }

    // The three passes from the start, the side pass lifted by aLift.
    Attempt Try(btScalar aLift) const {
        Attempt attempt;
        attempt.end = _origin;
        attempt.stepLift = Up(attempt.end, aLift, attempt.flags);
        Side(attempt.end, attempt.flags);
        if (Down(attempt.end, _fall + attempt.stepLift, attempt.flags)) attempt.flags |= CollisionFlags::Below;
        return attempt;
    }

private:
    // 1. Up: the requested rise plus the lift. Returns the lift kept beyond the rise.
    btScalar Up(btVector3& aPosition, btScalar aLift, CollisionFlags& aFlags) const {
        const btScalar up = _rise + aLift;
        if (up <= 0) return 0;
        const SweepHit hit = Sweep(aPosition, aPosition + btVector3(0, up, 0));
        const btScalar moved = hit.hit ? up * hit.fraction : up;
        aPosition.setY(aPosition.y() + moved);
        if (hit.hit && moved < _rise) aFlags |= CollisionFlags::Above;
        return std::max<btScalar>(moved - _rise, 0);
    }

    // 2. Side: slide up along walkable ground, along everything else as along a vertical wall.
    void Side(btVector3& aPosition, CollisionFlags& aFlags) const {
        btVector3 remaining = _horizontal;
        for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny2; ++i) {
            const SweepHit hit = Sweep(aPosition, aPosition + remaining);
            if (!hit.hit) {
                aPosition += remaining;
                return;
            }
            aPosition += remaining * hit.fraction;
            remaining *= (1 - hit.fraction);
            btVector3 n = hit.normal;
            if (!IsGround(hit)) {
                aFlags |= CollisionFlags::Sides;
                n.setY(0);
                if (n.length2() < kTiny2) return;
                n.normalize();
            }
            remaining -= n * remaining.dot(n);
            if (remaining.dot(_horizontal) <= 0) return; // never bounce back against the wish
        }
    }

    // 3. Down by aDrop: land on walkable ground, slide down steep surfaces. True on landing.
    bool Down(btVector3& aPosition, btScalar aDrop, CollisionFlags& aFlags) const {
        btVector3 remaining(0, -aDrop, 0);
        for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny2; ++i) {
            const SweepHit hit = Sweep(aPosition, aPosition + remaining);
            if (!hit.hit) {
                aPosition += remaining;
                return false;
            }
            aPosition += remaining * hit.fraction;
            if (IsGround(hit)) return true;
            aFlags |= CollisionFlags::Sides;
            remaining *= (1 - hit.fraction);
            remaining -= hit.normal * remaining.dot(hit.normal);
            if (remaining.y() >= 0) return false;
        }
        return false;
    }

    // The probe's overlap test at the gathered centre: what the world's contact test does,
    // over the gathered leaves.
    void ContactTest(PenetrationCallback& aCallback) const {
        btCollisionObject& probe = _controller.probe;
        btVector3 low, high;
        probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
        const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
        for (const btDbvtNode* leaf : _controller.nearby) {
            if (!Intersect(leaf->volume, box)) continue;
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object == &probe || !aCallback.needsCollision(object->getBroadphaseHandle())) continue;
            _world.world.contactPairTest(&probe, object, aCallback);
        }
    }

    // A sweep of the skin-grown capsule: what the world's convex sweep does, over the gathered
    // leaves. A leaf is swept against when the segment meets its bounds grown by the capsule's,
    // tested as the broadphase tests it, and the sweeps stop at a hit at the very start.
    SweepHit Sweep(const btVector3& aFrom, const btVector3& aTo) const {
        const btVector3 delta = aTo - aFrom;
        if (delta.length2() < kTiny2) return SweepHit{};
        SweepCallback callback(&_self, _mask, delta.normalized());
        const btTransform from(btQuaternion::getIdentity(), aFrom);
        const btTransform to(btQuaternion::getIdentity(), aTo);
        const btConvexShape& shape = _controller.sweepShape;
        btVector3 shapeLow, shapeHigh;
        {
            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
            btTransform turn;
            turn.setIdentity();
            turn.setRotation(from.getRotation());
            shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, shapeLow, shapeHigh);
        }
        const btVector3 direction = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
        btVector3 inverse;
        unsigned int signs[3];
        for (int axis = 0; axis < 3; ++axis) {
            inverse[axis] = direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
            signs[axis] = inverse[axis] < btScalar(0);
        }
        const btScalar lambdaMax = direction.dot(delta);
        const btScalar coreStart = CoreStart(aFrom, direction);
        for (const btDbvtNode* leaf : _controller.nearby) {
            const btVector3 bounds[2] = {leaf->volume.Mins() - shapeHigh, leaf->volume.Maxs() - shapeLow};
            btScalar tMin = 1;
            if (!btRayAabb2(aFrom, inverse, signs, bounds, tMin, 0, lambdaMax)) continue;
            if (callback.m_closestHitFraction == btScalar(0)) break;
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!callback.needsCollision(object->getBroadphaseHandle())) continue;
            if (_world.pruneQueries && object->getCollisionShape()->isConvex() &&
                WhollyBehind(leaf->volume, direction, coreStart))
                continue;
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                                object->getWorldTransform(), callback, 0);
        }
        return callback.hit;
    }

    // How far along aDirection the capsule's core (its segment, the shape without its radius)
    // reaches back at aCentre: the least of aDirection . p over its points.
    btScalar CoreStart(const btVector3& aCentre, const btVector3& aDirection) const {
        return aDirection.dot(aCentre) - std::abs(aDirection.y()) * _controller.sweepShape.getHalfHeight();
    }

    // Whether a convex object within aVolume lies wholly behind the capsule's core along the
    // sweep's direction, by more than the rounding of either. Then every normal the backend's
    // sweep test can give points from the object towards the capsule, along the motion (each
    // is a difference of points of the two cores, all of them ahead for the capsule's), and
    // the sweep would throw its hit away as one it moves away from: the capsule rising off the
    // ground every walking frame lifts it by the step offset, a test against the level's
    // kilometre-wide ground box that could only miss.
    static bool WhollyBehind(const btDbvtVolume& aVolume, const btVector3& aDirection, btScalar aCoreStart) {
        btScalar reach = 0;
        btScalar size = std::abs(aCoreStart);
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar d = aDirection[axis];
            const btScalar term = (d > 0 ? aVolume.Maxs()[axis] : aVolume.Mins()[axis]) * d;
            reach += term;
            size += std::abs(term);
        }
        return reach + kBehindGap + kBehindRounding * size < aCoreStart;
    }

    bool IsGround(const SweepHit& aHit) const {
        if (aHit.point.y() > _groundLimitY) return false;
        const ColliderRecord* other = _world.RecordOf(aHit.object);
        const btVector3 n = other ? _world.SurfaceNormal(*other, aHit.point, aHit.normal, aHit.triangle) : aHit.normal;
        return n.y() >= _walkableY;
    }

    PhysicsWorld::Impl& _world;
    btRigidBody& _self;
    ControllerState& _controller;
    const LayerMask _mask;
    const btScalar _walkableY;
    const btVector3 _horizontal;
    const btScalar _rise;
    const btScalar _fall;
    btVector3 _origin{0, 0, 0};
    btScalar _groundLimitY = 0;
};

} // namespace

CollisionFlags PhysicsWorld::Impl::Move(ColliderRecord& aRecord, glm::vec3 aMotion) {
    // The movement code keeps moving a switched-off controller every frame: stay silent.
    if (!aRecord.enabled || !Finite(aMotion)) return CollisionFlags::None;
    ControllerState& c = *aRecord.controller;
    if (glm::length(aMotion) < c.settings.minMoveDistance) return CollisionFlags::None;

    RunBeforeQuery(); // the transform is the truth: pick up teleports first
    if (!aRecord.inWorld) return CollisionFlags::None;

    CapsuleMove move(*this, aRecord, aMotion);
    const btVector3 start = ToBt(aRecord.pose.position) + ToBt(c.centerOffset);
    move.Gather(start);
    const btVector3 freed = move.Depenetrate(start);
    if (freed.x() != start.x() || freed.y() != start.y() || freed.z() != start.z())
        move.Gather(freed); // pushed out: the reach is about the new centre
    move.StartAt(freed);
    Attempt result = move.Try(move.Walking() ? move.StepOffset() : 0.0f);
    if (move.ClimbedTooHigh(result)) result = move.Try(0);

    aRecord.pose.position = ToGlm(result.end) - c.centerOffset;
    WriteTransform(aRecord, true);
    c.flags = result.flags;
    c.grounded = HasFlag(result.flags, CollisionFlags::Below);
    c.lastDisplacement = ToGlm(result.end - start);
    return result.flags;
}

} // namespace Platform::Physics
