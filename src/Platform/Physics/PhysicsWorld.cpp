#include "Platform/Physics/PhysicsWorld.h"

#include "Platform/Physics/Internal/BulletMesh.h"
#include "Platform/Physics/Internal/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform::Physics {

namespace {

constexpr float kMinSize = 1e-4f;   // shapes never shrink to nothing (the backend needs volume)
constexpr float kFriction = 0.6f;   // the engine's default material
// Contacts resist rolling with a lever of about a millimetre: far below anything seen in play,
// but enough to hold a round body still against rounding. An upright capsule (the bins, lamps
// and barrels) balances on a single contact point, and that point's error, which grows with
// the size of the box under it, tipped it over within seconds of waking; a capsule knocked
// onto its side rolled on for a minute with only its angular drag to stop it.
constexpr float kRollingFriction = 0.001f;

bool Finite(glm::vec3 aV) { return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z); }
bool Finite(glm::quat aQ) { return std::isfinite(aQ.x) && std::isfinite(aQ.y) && std::isfinite(aQ.z) && std::isfinite(aQ.w); }

glm::quat SafeRotation(glm::quat aQ) {
    const float len = glm::length(aQ);
    if (!Finite(aQ) || len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return aQ / len;
}

// The engine's drag: v *= 1 / (1 + drag * dt) per step, applied after gravity. Bullet's own
// damping ((1 - d)^dt with d <= 1 in single precision) cannot express factors below about 0.7
// per step, so a drag of 50 would stop a body dead instead of halving its speed each step.
// The pre-step hook runs before gravity is added, so it damps the velocity and pre-subtracts
// the share of this step's gravity that the damping takes away:
//   v' = v f - g dt (1 - f)   gives   v' + g dt = (v + g dt) f.
void ApplyDrag(btDynamicsWorld* aWorld, btScalar aDt) {
    auto& impl = *static_cast<PhysicsWorld::Impl*>(aWorld->getWorldUserInfo());
    for (btRigidBody* body : impl.world.stirringBodies()) {
        if (body->isKinematicObject() || !body->isActive()) continue;
        const ColliderRecord* record = impl.RecordOf(body);
        if (record == nullptr) continue;
        if (record->body.drag > 0.0f) {
            const btScalar f = 1.0f / (1.0f + record->body.drag * aDt);
            body->setLinearVelocity(body->getLinearVelocity() * f - body->getGravity() * (aDt * (1.0f - f)));
        }
        if (record->body.angularDrag > 0.0f)
            body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + record->body.angularDrag * aDt)));
    }
}

// Bit for bit, so not even a zero's sign is lost (a vector's unused fourth lane is not read).
bool SameBits(const btVector3& aA, const btVector3& aB) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(aA[i]) != std::bit_cast<std::uint32_t>(aB[i])) return false;
    return true;
}

bool SameBits(const btTransform& aA, const btTransform& aB) {
    return SameBits(aA.getOrigin(), aB.getOrigin()) && SameBits(aA.getBasis()[0], aB.getBasis()[0]) &&
           SameBits(aA.getBasis()[1], aB.getBasis()[1]) && SameBits(aA.getBasis()[2], aB.getBasis()[2]);
}

// Rotation that turns the capsule's local Y axis onto the requested axis.
btQuaternion AxisRotation(CapsuleDirection aDirection) {
    switch (aDirection) {
    case CapsuleDirection::X: return btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
    case CapsuleDirection::Z: return btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
    case CapsuleDirection::Y: break;
    }
    return btQuaternion::getIdentity();
}

// The entry of the segment aFrom -> aTo into a box of half extents aHalf centred on the origin
// (both ends in the box's own frame), as a fraction of the segment, with the outward normal of
// the face it enters through. A segment that starts inside or on the box and leaves it, or
// runs along a face, does not enter it. Exact up to rounding, where the backend's general
// convex cast stops within a millimetre of the surface.
bool EnterBox(const btVector3& aFrom, const btVector3& aTo, const btVector3& aHalf, btScalar& aFraction,
              btVector3& aNormal) {
    const btVector3 d = aTo - aFrom;
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = aFrom[axis];
        const btScalar h = aHalf[axis];
        if (d[axis] == 0) {
            if (o < -h || o > h) return false;
            continue;
        }
        btScalar t0 = (-h - o) / d[axis];
        btScalar t1 = (h - o) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    if (enterAxis < 0 || !(enter >= 0) || enter > exit) return false;
    aFraction = enter;
    aNormal.setValue(0, 0, 0);
    aNormal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return true;
}

// Ray query with the engine's filtering: layer mask, optional triggers, and no report of a
// collider whose shape holds the ray's origin. A box candidate is answered here, by the slab
// test in its own frame, instead of by the backend's general convex cast (a level's ground is
// one box some kilometres wide, met by every grounding ray); every other shape goes to the
// backend. Candidates come in the broadphase's order either way, and a hit replaces the one
// kept only when it is nearer, as in the backend's own test.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl& aWorld, const btVector3& aFrom, const btVector3& aTo, LayerMask aMask,
                bool aTriggers)
        : world(aWorld), from(aFrom), to(aTo), mask(aMask), triggers(aTriggers) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        if ((static_cast<LayerMask>(aProxy->m_collisionFilterGroup) & mask) == 0) return false;
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        const ColliderRecord* record = const_cast<PhysicsWorld::Impl&>(world).RecordOf(object);
        if (record == nullptr) return false;
        if (record->isTrigger && !triggers) return false;
        if (world.ContainsPoint(*record, from)) return false;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // The backend asks this callback about each candidate it would test and reports hits
        // back to the same object; the box's answer is recorded the same way, so the one
        // callback (which the query owns and which is not const) is updated here.
        const_cast<RayCallback*>(this)->TestBox(*object, *static_cast<const btBoxShape*>(shape));
        return false;
    }

    void TestBox(const btCollisionObject& aObject, const btBoxShape& aBox) {
        const btTransform& t = aObject.getWorldTransform();
        btScalar fraction = 0;
        btVector3 local;
        if (!EnterBox(t.invXform(from), t.invXform(to), aBox.getHalfExtentsWithMargin(), fraction, local)) return;
        if (!(fraction < m_closestHitFraction)) return;
        m_closestHitFraction = fraction;
        m_collisionObject = &aObject;
        normal = t.getBasis() * local;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorldSpace) override {
        if (aResult.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = aResult.m_hitFraction;
        m_collisionObject = aResult.m_collisionObject;
        normal = aNormalInWorldSpace ? aResult.m_hitNormalLocal
                                     : m_collisionObject->getWorldTransform().getBasis() * aResult.m_hitNormalLocal;
        return aResult.m_hitFraction;
    }

    const PhysicsWorld::Impl& world;
    btVector3 from;
    btVector3 to;
    LayerMask mask;
    bool triggers;
    btVector3 normal{0, 0, 0};
};

// Every collider overlapping a trigger's shape. With aMoversOnly (a trigger that cannot move
// itself), only those that can move are tested: a contact between two colliders that cannot
// move never counts, so its narrowphase test could only be thrown away. A level's static
// triggers lie on its ground, which each step's test met through the backend's general convex
// test against a box some kilometres wide.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(PhysicsWorld::Impl& aWorld, const btCollisionObject* aSelf, LayerMask aMask, bool aMoversOnly,
                    std::vector<std::uint32_t>& aOut)
        : world(aWorld), self(aSelf), mask(aMask), moversOnly(aMoversOnly), out(aOut) {}

    bool needsCollision(btBroadphaseProxy* aProxy) const override {
        if (aProxy->m_clientObject == self) return false;
        if ((static_cast<LayerMask>(aProxy->m_collisionFilterGroup) & mask) == 0) return false;
        if (!moversOnly) return true;
        const ColliderRecord* other = world.RecordOf(static_cast<const btCollisionObject*>(aProxy->m_clientObject));
        return other != nullptr && other->IsMover();
    }

    btScalar addSingleResult(btManifoldPoint& aPoint, const btCollisionObjectWrapper* aWrap0, int, int,
                             const btCollisionObjectWrapper* aWrap1, int, int) override {
        if (aPoint.getDistance() > 0) return 0;
        const btCollisionObject* other =
            aWrap0->getCollisionObject() == self ? aWrap1->getCollisionObject() : aWrap0->getCollisionObject();
        if (const ColliderRecord* record = world.RecordOf(other)) {
            const auto index = static_cast<std::uint32_t>(other->getUserIndex());
            if (out.empty() || out.back() != index) out.push_back(index);
            (void)record;
        }
        return 0;
    }

    PhysicsWorld::Impl& world;
    const btCollisionObject* self;
    LayerMask mask;
    bool moversOnly;
    std::vector<std::uint32_t>& out;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Shapes

void ResizableBox::getPlane(btVector3& aPlaneNormal, btVector3& aPlaneSupport, int aIndex) const {
    btVector4 plane(0, 0, 0, 0);
    getPlaneEquation(plane, aIndex);
    aPlaneNormal = btVector3(plane.getX(), plane.getY(), plane.getZ());
    aPlaneSupport = localGetSupportingVertex(-aPlaneNormal);
}

void ResizableBox::Resize(const btVector3& aHalfExtents) {
    const btScalar minHalf = aHalfExtents[aHalfExtents.minAxis()];
    const btScalar margin = std::min<btScalar>(CONVEX_DISTANCE_MARGIN, 0.1f * minHalf);
    m_localScaling.setValue(1, 1, 1);
    m_collisionMargin = margin;
    m_implicitShapeDimensions = aHalfExtents - btVector3(margin, margin, margin);
}

void ResizableCapsule::Resize(btScalar aRadius, btScalar aHalfHeight) {
    m_localScaling.setValue(1, 1, 1);
    m_implicitShapeDimensions.setValue(aRadius, aHalfHeight, aRadius);
    m_collisionMargin = aRadius; // a capsule is a segment with its radius as margin
}

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorld::Impl::Impl() {
    // Bullet reads the rest before sleep from one process-wide value, not per world; every
    // world in the process is one of ours, so setting it here sets it for all of them.
    gDeactivationTime = kRestBeforeSleep;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.setGravity(ToBt(gravity));
    // Resting and static objects keep their bounds; moved ones are updated one by one.
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&ApplyDrag, this, true);
}

PhysicsWorld::Impl::~Impl() {
    for (const std::uint32_t index : waiting) records[index].waiting = false;
    for (ColliderRecord& record : records) RemoveFromWorld(record);
}

ColliderRecord* PhysicsWorld::Impl::Get(ColliderId aId) {
    if (aId.generation == 0 || aId.index >= records.size()) return nullptr;
    ColliderRecord& record = records[aId.index];
    return (record.alive && record.generation == aId.generation) ? &record : nullptr;
}

const ColliderRecord* PhysicsWorld::Impl::Get(ColliderId aId) const {
    return const_cast<Impl*>(this)->Get(aId);
}

ColliderRecord* PhysicsWorld::Impl::RecordOf(const btCollisionObject* aObject) {
    if (aObject == nullptr) return nullptr;
    const int index = aObject->getUserIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return nullptr;
    ColliderRecord& record = records[static_cast<std::size_t>(index)];
    return (record.alive && record.object.get() == aObject) ? &record : nullptr;
}

ColliderId PhysicsWorld::Impl::IdOf(const ColliderRecord& aRecord) const {
    return ColliderId{static_cast<std::uint32_t>(&aRecord - records.data()), aRecord.generation};
}

void PhysicsWorld::Impl::RunBeforeQuery() {
    JoinWaiting();
    if (beforeQuery) beforeQuery();
}

ColliderId PhysicsWorld::Impl::Allocate() {
    std::uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    }
    ColliderRecord& record = records[index];
    record.alive = true;
    ++liveCount;
    return ColliderId{index, record.generation};
}

void PhysicsWorld::Impl::BuildShape(ColliderRecord& aRecord) {
    aRecord.btShape.reset();
    if (aRecord.controller) {
        aRecord.btShape = std::make_unique<ResizableCapsule>();
    } else {
        switch (aRecord.shape.type) {
        case ShapeType::Box: aRecord.btShape = std::make_unique<ResizableBox>(); break;
        case ShapeType::Sphere: aRecord.btShape = std::make_unique<btSphereShape>(0.5f); break;
        case ShapeType::Capsule: aRecord.btShape = std::make_unique<ResizableCapsule>(); break;
        case ShapeType::Mesh:
            if (aRecord.shape.mesh && !aRecord.shape.mesh->IsEmpty())
                aRecord.btShape = std::make_unique<btScaledBvhTriangleMeshShape>(
                    aRecord.shape.mesh->backend()->shape.get(), btVector3(1, 1, 1));
            break;
        }
    }
    if (aRecord.object) aRecord.object->setCollisionShape(aRecord.btShape.get());
    ApplyScale(aRecord);
}

void PhysicsWorld::Impl::ApplyScale(ColliderRecord& aRecord) {
    if (aRecord.controller) {
        UpdateController(aRecord);
        return;
    }
    if (!aRecord.btShape) return;
    const ShapeDesc& shape = aRecord.shape;
    const glm::vec3 s = glm::abs(aRecord.scale);
    aRecord.localOffset.setIdentity();
    aRecord.localOffset.setOrigin(ToBt(shape.center * aRecord.scale));
    switch (shape.type) {
    case ShapeType::Box: {
        const glm::vec3 half = glm::max(0.5f * glm::abs(shape.size) * s, glm::vec3(kMinSize));
        aRecord.halfExtents = ToBt(half);
        static_cast<ResizableBox*>(aRecord.btShape.get())->Resize(aRecord.halfExtents);
        break;
    }
    case ShapeType::Sphere: {
        aRecord.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinSize);
        static_cast<btSphereShape*>(aRecord.btShape.get())->setUnscaledRadius(aRecord.radius);
        break;
    }
    case ShapeType::Capsule: {
        const int axis = static_cast<int>(shape.direction);
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        aRecord.radius = std::max(std::abs(shape.radius) * across, kMinSize);
        const float height = std::max(std::abs(shape.height) * along, 2.0f * aRecord.radius);
        aRecord.halfHeight = 0.5f * height - aRecord.radius;
        static_cast<ResizableCapsule*>(aRecord.btShape.get())->Resize(aRecord.radius, aRecord.halfHeight);
        aRecord.localOffset.setRotation(AxisRotation(shape.direction));
        break;
    }
    case ShapeType::Mesh: {
        glm::vec3 scale = aRecord.scale;
        for (int i = 0; i < 3; ++i)
            if (std::abs(scale[i]) < kMinSize) scale[i] = scale[i] < 0 ? -kMinSize : kMinSize;
        static_cast<btScaledBvhTriangleMeshShape*>(aRecord.btShape.get())->setLocalScaling(ToBt(scale));
        break;
    }
    }
}

void PhysicsWorld::Impl::UpdateController(ColliderRecord& aRecord) {
    ControllerState& c = *aRecord.controller;
    const ControllerDesc& d = c.settings;
    const glm::vec3 s = glm::abs(aRecord.scale);
    c.radius = std::max(std::abs(d.radius) * std::max(s.x, s.z), kMinSize);
    const float height = std::max(std::abs(d.height) * s.y, 2.0f * c.radius);
    c.halfHeight = 0.5f * height - c.radius;
    c.centerOffset = d.center * aRecord.scale;
    aRecord.radius = c.radius;
    aRecord.halfHeight = c.halfHeight;
    static_cast<ResizableCapsule*>(aRecord.btShape.get())->Resize(c.radius, c.halfHeight);
    c.sweepShape.Resize(c.radius + std::max(d.skinWidth, 0.0f), c.halfHeight);
    aRecord.localOffset.setIdentity();
    aRecord.localOffset.setOrigin(ToBt(c.centerOffset));
}

btTransform PhysicsWorld::Impl::ObjectTransform(const ColliderRecord& aRecord) const {
    return ObjectTransform(aRecord, aRecord.pose);
}

btTransform PhysicsWorld::Impl::ObjectTransform(const ColliderRecord& aRecord, const Pose& aPose) const {
    if (aRecord.controller) // upright whatever the object's rotation
        return btTransform(btQuaternion::getIdentity(), ToBt(aPose.position) + aRecord.localOffset.getOrigin());
    return btTransform(ToBt(aPose.rotation), ToBt(aPose.position)) * aRecord.localOffset;
}

void PhysicsWorld::Impl::WriteTransform(ColliderRecord& aRecord, bool aTeleport) {
    if (!aRecord.object) return;
    JoinIfWaiting(aRecord);
    const btTransform transform = ObjectTransform(aRecord);
    btRigidBody& body = *aRecord.object;
    body.setWorldTransform(transform);
    // A kinematic body keeps its previous pose as the interpolation start, so the next step
    // derives its velocity from the move and pushes what is in the way.
    if (aTeleport || !aRecord.IsKinematicBody()) body.setInterpolationWorldTransform(transform);
    if (aRecord.IsDynamic() && aRecord.held < 0) world.Activate(body);
    if (aRecord.inWorld) world.updateSingleAabb(&body);
}

bool PhysicsWorld::Impl::KeepsItsObject(const ColliderRecord& aRecord, const Pose& aPose) const {
    // Only what every step writes again anyway: a dynamic body is woken and teleported by a
    // write, and a static or sleeping one would move from the broadphase's resting tree into
    // its tree of movers. A controller's or kinematic body's bounds are written by each step.
    if (!aRecord.inWorld || !aRecord.object || aRecord.IsDynamic() || !aRecord.IsMover()) return false;
    // Most such writes move the object: those are told by the position alone, before any
    // transform is made (a write is never wrong, so a pose that would round to the same
    // transform from another position may be written).
    if (!SameBits(ToBt(aPose.position), ToBt(aRecord.pose.position))) return false;
    const btTransform transform = ObjectTransform(aRecord, aPose);
    // A controller stands upright whatever its object's rotation, so a turn alone leaves its
    // capsule as it is. A kinematic body's write leaves the step's starting pose alone; a
    // controller's sets it too.
    return SameBits(transform, aRecord.object->getWorldTransform()) &&
           (aRecord.IsKinematicBody() || SameBits(transform, aRecord.object->getInterpolationWorldTransform()));
}

// --- Rescales of sleeping bodies ---
//
// The growth rescales the whole world about the creature for some twenty frames: every collider
// under it, the ground and the props resting on it alike, takes a new scale and pose each frame.
// Woken by it, each resting prop was solved every step of the rescale and then rested again
// before it could sleep. But a sleeping body moved by the same uniform scale about the same point
// as everything it touches or may touch keeps every contact as it was, only scaled: nothing
// changes that would set it moving. So a write to a sleeping body is held until the step, and
// the step lets it sleep on when its move and the move of each body its bounds meet (before and
// after) are one uniform scale without turning: the same factor, and the offsets between them
// scaled by it. Its contact points, kept in each body's own frame, scale by that factor too,
// so its contacts are right when it wakes. Any other body it meets (one not moved, moved
// otherwise, awake, kinematic, a controller) wakes it, as the write did before.

void PhysicsWorld::Impl::Hold(ColliderRecord& aRecord) {
    JoinIfWaiting(aRecord);
    if (aRecord.held >= 0 || !aRecord.inWorld || !aRecord.object) return;
    const bool still =
        !aRecord.IsMover() || (aRecord.IsDynamic() && aRecord.object->getActivationState() == ISLAND_SLEEPING);
    if (!still) return;
    aRecord.held = static_cast<int>(held.size());
    held.push_back(HeldMove{static_cast<std::uint32_t>(&aRecord - records.data()), aRecord.generation,
                            aRecord.object->getWorldTransform(), aRecord.scale, 0.0f});
}

ColliderRecord* PhysicsWorld::Impl::Live(const HeldMove& aMove) {
    ColliderRecord& record = records[aMove.record];
    return (record.alive && record.generation == aMove.generation && record.inWorld) ? &record : nullptr;
}

namespace {

// The factor of a move that is a uniform scale without turning, else 0. The scene's transforms
// give the scales and turns to rounding, so both are compared to a few units in the last place.
float UniformFactor(const HeldMove& aMove, const ColliderRecord& aRecord) {
    if (aMove.fromScale.x == 0.0f) return 0.0f;
    const float factor = aRecord.scale.x / aMove.fromScale.x;
    if (!(factor > 0.0f) || !std::isfinite(factor)) return 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(aRecord.scale[axis] - factor * aMove.fromScale[axis]) > 1e-5f * std::abs(aRecord.scale[axis]))
            return 0.0f;
    const btMatrix3x3& a = aMove.from.getBasis();
    const btMatrix3x3& b = aRecord.object->getWorldTransform().getBasis();
    for (int row = 0; row < 3; ++row)
        if ((a[row] - b[row]).length2() > 1e-12f) return 0.0f;
    return factor;
}

bool MayTouch(const btCollisionObject& aA, const btCollisionObject& aB) {
    const btBroadphaseProxy* a = aA.getBroadphaseHandle();
    const btBroadphaseProxy* b = aB.getBroadphaseHandle();
    return a != nullptr && b != nullptr && (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0 && aA.hasContactResponse() &&
           aB.hasContactResponse();
}

} // namespace

bool PhysicsWorld::Impl::MovesWithItsSurroundings(const HeldMove& aMove, ColliderRecord& aRecord) {
    if (aMove.factor == 0.0f) return false;
    btRigidBody& body = *aRecord.object;
    // What it met before the move and what its bounds meet now: its pairs. The broadphase pairs
    // a moved object at the write with everything whose bounds it meets, and keeps the pairs of
    // the last step until the next, so they hold both (asking the broadphase again for what its
    // bounds meet was two fifths of a rescale's cost in the step).
    const btVector3& from = aMove.from.getOrigin();
    const btVector3& to = body.getWorldTransform().getOrigin();
    for (const btCollisionObject* object : world.partners(body)) {
        if (object == &body || !MayTouch(body, *object)) continue;
        const ColliderRecord* other = RecordOf(object);
        if (other == nullptr || other->held < 0) return false;
        const HeldMove& move = held[static_cast<std::size_t>(other->held)];
        if (std::abs(move.factor - aMove.factor) > 1e-5f * aMove.factor) return false;
        const btVector3 before = move.from.getOrigin() - from;
        const btVector3 after = object->getWorldTransform().getOrigin() - to;
        // A tenth of a millimetre, and the rounding of offsets as long as a level-wide ground's.
        if ((after - before * aMove.factor).length() > 1e-4f + 1e-6f * before.length()) return false;
    }
    return true;
}

void PhysicsWorld::Impl::SettleHeld() {
    if (held.empty()) return;
    for (HeldMove& move : held) {
        const ColliderRecord* record = Live(move);
        move.factor = record != nullptr ? UniformFactor(move, *record) : 0.0f;
    }
    rescaled.clear();
    btOverlappingPairCache* cache = world.getPairCache();
    for (const HeldMove& move : held) {
        ColliderRecord* record = Live(move);
        if (record == nullptr || !record->IsDynamic()) continue;
        btRigidBody& body = *record->object;
        if (body.getActivationState() != ISLAND_SLEEPING) continue; // woken since
        if (!MovesWithItsSurroundings(move, *record)) {
            world.Activate(body);
            continue;
        }
        for (btCollisionObject* partner : world.partners(body)) {
            btBroadphasePair* pair = cache->findPair(body.getBroadphaseHandle(), partner->getBroadphaseHandle());
            if (pair == nullptr || pair->m_algorithm == nullptr) continue;
            pairManifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(pairManifolds);
            for (int i = 0; i < pairManifolds.size(); ++i) rescaled.emplace_back(pairManifolds[i], move.factor);
        }
    }
    // Each contact once, though both of its bodies may sleep on.
    std::sort(rescaled.begin(), rescaled.end());
    rescaled.erase(std::unique(rescaled.begin(), rescaled.end(),
                               [](const auto& aA, const auto& aB) { return aA.first == aB.first; }),
                   rescaled.end());
    for (const auto& [manifold, factor] : rescaled) {
        const btTransform& a = manifold->getBody0()->getWorldTransform();
        const btTransform& b = manifold->getBody1()->getWorldTransform();
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            btManifoldPoint& point = manifold->getContactPoint(i);
            point.m_localPointA *= factor;
            point.m_localPointB *= factor;
            point.m_positionWorldOnA = a(point.m_localPointA);
            point.m_positionWorldOnB = b(point.m_localPointB);
            point.m_distance1 *= factor;
        }
    }
    for (const HeldMove& move : held)
        if (ColliderRecord& record = records[move.record]; record.generation == move.generation) record.held = -1;
    held.clear();
}

// --- Arrivals at rest ---

void PhysicsWorld::Impl::Arrive(ColliderRecord& aRecord) {
    if (aRecord.arrival < 0) {
        aRecord.arrival = static_cast<int>(arrivals.size());
        arrivals.emplace_back();
    }
    Arrival& arrival = arrivals[static_cast<std::size_t>(aRecord.arrival)];
    arrival.record = static_cast<std::uint32_t>(&aRecord - records.data());
    arrival.generation = aRecord.generation;
    arrival.placed = aRecord.object->getWorldTransform();
    arrival.still = arrival.placed;
    arrival.slowSteps = 0;
    arrival.age = 0.0f;
    arrival.body = nullptr;
    arrival.ready = false;
}

void PhysicsWorld::Impl::DropArrival(std::size_t aIndex) {
    const Arrival& gone = arrivals[aIndex];
    if (ColliderRecord& record = records[gone.record]; record.generation == gone.generation) record.arrival = -1;
    if (aIndex + 1 != arrivals.size()) {
        arrivals[aIndex] = arrivals.back();
        const Arrival& moved = arrivals[aIndex];
        if (ColliderRecord& record = records[moved.record]; record.generation == moved.generation)
            record.arrival = static_cast<int>(aIndex);
    }
    arrivals.pop_back();
}

// Whether aNow lies within aDistance of aFrom and has turned less than aAngle from it. The turn
// is twice the sine of half its angle, from the rotation between the two (a quaternion's angle
// from its cosine would lose the small ones).
namespace {
bool Near(const btTransform& aNow, const btTransform& aFrom, float aDistance, float aAngle) {
    const btQuaternion turn = aNow.getRotation() * aFrom.getRotation().inverse();
    const btVector3 axis(turn.x(), turn.y(), turn.z());
    return (aNow.getOrigin() - aFrom.getOrigin()).length2() <= aDistance * aDistance && 2.0f * axis.length() <= aAngle;
}
} // namespace

// Whether the body touches something that cannot move (a contact point at or within a
// millimetre of its surface) and shares its island with no other body: Bullet sleeps an island
// as a whole, its islands are the bodies whose bounds overlap, and bodies that lean on or lie on
// one another jitter against each other long after each looks still, so they wait the window.
bool PhysicsWorld::Impl::RestsAlone(btRigidBody& aBody) {
    btOverlappingPairCache* cache = world.getPairCache();
    bool touches = false;
    for (btCollisionObject* partner : world.partners(aBody)) {
        if (!partner->isStaticOrKinematicObject() && partner->mergesSimulationIslands()) return false;
        if (touches) continue;
        btBroadphasePair* pair = cache->findPair(aBody.getBroadphaseHandle(), partner->getBroadphaseHandle());
        if (pair == nullptr || pair->m_algorithm == nullptr) continue;
        pairManifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(pairManifolds);
        for (int i = 0; i < pairManifolds.size() && !touches; ++i)
            for (int j = 0; j < pairManifolds[i]->getNumContacts() && !touches; ++j)
                touches = pairManifolds[i]->getContactPoint(j).getDistance() <= 1e-3f;
    }
    return touches;
}

void PhysicsWorld::Impl::SettleArrivals(float aDt) {
    for (std::size_t i = 0; i < arrivals.size();) {
        Arrival& arrival = arrivals[i];
        const ColliderRecord& record = records[arrival.record];
        btRigidBody* body = record.alive && record.generation == arrival.generation && record.inWorld && record.IsDynamic()
                                ? record.object.get()
                                : nullptr;
        arrival.age += aDt;
        // Past the window Bullet's own clock has decided; a body watched that long is let go,
        // as is one asleep or ready to sleep by its clock already.
        if (!restOnArrival || body == nullptr || body->getActivationState() != ACTIVE_TAG || arrival.age > kRestBeforeSleep) {
            DropArrival(i);
            continue;
        }
        const btTransform& now = body->getWorldTransform();
        if (!Near(now, arrival.placed, kArrivalReach, kArrivalTilt)) {
            DropArrival(i); // it moves: the window decides, as for any body
            continue;
        }
        // Slow at every one of its last kArrivalSteps steps, and still where the run began: a
        // body that slips now and then (a plank creeping down a wall) is slow at some steps
        // only, and one that comes to rest is measured from where it came to rest.
        const bool slow = body->getLinearVelocity().length2() < kArrivalSpeed * kArrivalSpeed &&
                          body->getAngularVelocity().length2() < kArrivalSpin * kArrivalSpin &&
                          Near(now, arrival.still, kArrivalDrift, kArrivalTurn);
        arrival.slowSteps = slow ? arrival.slowSteps + 1 : 0;
        if (!slow) arrival.still = now;
        arrival.body = body;
        arrival.ready = arrival.slowSteps >= kArrivalSteps && RestsAlone(*body);
        ++i;
    }
    for (std::size_t i = arrivals.size(); i-- > 0;) {
        if (!arrivals[i].ready) continue;
        // As Bullet's clock leaves a body that has rested its window: it sleeps at the next step.
        btRigidBody& body = *arrivals[i].body;
        body.setDeactivationTime(std::max(body.getDeactivationTime(), kRestBeforeSleep + 1e-3f));
        body.setActivationState(WANTS_DEACTIVATION);
        DropArrival(i);
    }
}

void PhysicsWorld::Impl::Rescale(ColliderRecord& aRecord, glm::vec3 aScale) {
    aRecord.scale = aScale;
    ApplyScale(aRecord);
    if (aRecord.IsDynamic()) {
        UpdateMass(aRecord);
        UpdateGravity(aRecord);
    }
}

void PhysicsWorld::Impl::UpdateMass(ColliderRecord& aRecord) {
    if (!aRecord.object) return;
    btRigidBody& body = *aRecord.object;
    if (aRecord.IsDynamic() && aRecord.btShape) {
        const btScalar mass = std::max(aRecord.body.mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        aRecord.btShape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    } else {
        body.setMassProps(0, btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::UpdateGravity(ColliderRecord& aRecord) {
    if (!aRecord.object) return;
    btRigidBody& body = *aRecord.object;
    if (aRecord.IsDynamic() && aRecord.body.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

bool PhysicsWorld::Impl::ShouldBeInWorld(const ColliderRecord& aRecord) const {
    return aRecord.alive && aRecord.enabled && aRecord.btShape && aRecord.object;
}

void PhysicsWorld::Impl::BalanceRestingTree() {
    // Bullet counts the leaves of the resting tree left to re-insert, one in a hundred per
    // step, each time objects join it; they would undo the rebuild's shape leaf by leaf.
    broadphase.m_fixedleft = 0;
    btDbvt& resting = broadphase.m_sets[1];
    balancedLeaves = std::min(balancedLeaves, resting.m_leaves);
    if (resting.m_leaves < balancedLeaves + std::max(kBalanceAfterLeaves, balancedLeaves / 4)) return;
    restingTree.Rebuild(resting);
    balancedLeaves = resting.m_leaves;
}

int PhysicsWorld::Impl::FilterGroup(const ColliderRecord& aRecord) const {
    return static_cast<int>(LayerBit(aRecord.layer));
}

int PhysicsWorld::Impl::FilterMask(const ColliderRecord& aRecord) const {
    // Triggers take part in no contact pairs of the solver; their overlaps are found by
    // explicit tests each step.
    return aRecord.isTrigger ? 0 : static_cast<int>(layers.CollisionMask(aRecord.layer));
}

void PhysicsWorld::Impl::AddToWorld(ColliderRecord& aRecord) {
    if (aRecord.inWorld || aRecord.waiting || !ShouldBeInWorld(aRecord)) return;
    if (joinHolds > 0) {
        aRecord.waiting = true;
        waiting.push_back(static_cast<std::uint32_t>(&aRecord - records.data()));
        return;
    }
    Enter(aRecord);
}

void PhysicsWorld::Impl::Enter(ColliderRecord& aRecord) {
    btRigidBody& body = *aRecord.object;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (aRecord.controller || aRecord.IsKinematicBody()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (!aRecord.hasBody) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (aRecord.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    UpdateMass(aRecord);
    body.setDamping(0, 0); // drag is applied by ApplyDrag

    world.addRigidBody(&body, FilterGroup(aRecord), FilterMask(aRecord));
    aRecord.inWorld = true;
    if (aRecord.isTrigger) {
        const auto index = static_cast<std::uint32_t>(&aRecord - records.data());
        triggers.insert(std::lower_bound(triggers.begin(), triggers.end(), index), index);
    }
    UpdateGravity(aRecord);
    if (aRecord.controller || aRecord.IsKinematicBody()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (aRecord.hasBody) {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        if (!aRecord.isTrigger) Arrive(aRecord);
    }
    world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderRecord& aRecord) {
    // The last to ask leaves the waiting joins as if it had joined and left at once (it would
    // have been the last object added, whose removal undoes its add); any other joins first.
    if (aRecord.waiting && waiting.back() == static_cast<std::uint32_t>(&aRecord - records.data())) {
        waiting.pop_back();
        aRecord.waiting = false;
        return;
    }
    JoinIfWaiting(aRecord);
    if (!aRecord.inWorld) return;
    JoinWaiting();
    world.removeRigidBody(aRecord.object.get());
    aRecord.inWorld = false;
    const auto index = static_cast<std::uint32_t>(&aRecord - records.data());
    if (const auto it = std::lower_bound(triggers.begin(), triggers.end(), index); it != triggers.end() && *it == index)
        triggers.erase(it);
}

// --- Layer changes ---
//
// The game moves props between two layers that differ only in whether they meet the creature
// (at tap-to-play and after each growth). Bullet refilters an object's pairs only by taking it
// out of the broadphase and putting it back, which drops its contacts and wakes it, and a
// resting prop woken so waited out the whole rest window again. But pairs are what the filter
// decides: an object has a pair exactly with the objects whose broadphase bounds meet its own
// and that the filter lets through. When the new group and mask let through every object its
// bounds meet, and every partner it has, exactly as the old ones did, not one pair changes: the
// object keeps its pairs, contacts and sleep, and only the queries, which read its group, see
// the new layer. Any other change goes through the broadphase as before.

namespace {

// The filter's verdict for an object of aGroup and aMask beside aOther (PairFilter's, whose
// other half, whether either can move, a layer does not change).
bool LayersMeet(int aGroup, int aMask, const btBroadphaseProxy& aOther) {
    return (aGroup & aOther.m_collisionFilterMask) != 0 && (aOther.m_collisionFilterGroup & aMask) != 0;
}

// Whether a layer change leaves the verdict for each object it is shown the same.
struct SameVerdict final : btDbvt::ICollide {
    SameVerdict(const btCollisionObject& aSelf, int aGroup, int aMask) : self(aSelf), group(aGroup), mask(aMask) {}

    using btDbvt::ICollide::Process;
    // A leaf of the tree (its own among them) beside the object's leaf.
    void Process(const btDbvtNode* aLeaf, const btDbvtNode*) override {
        Check(*static_cast<const btBroadphaseProxy*>(aLeaf->data));
    }
    void Check(const btBroadphaseProxy& aOther) {
        const auto* object = static_cast<const btCollisionObject*>(aOther.m_clientObject);
        if (object == &self || (self.isStaticOrKinematicObject() && object->isStaticOrKinematicObject())) return;
        const btBroadphaseProxy& proxy = *self.getBroadphaseHandle();
        if (LayersMeet(proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask, aOther) != LayersMeet(group, mask, aOther))
            same = false;
    }

    const btCollisionObject& self;
    int group;
    int mask;
    bool same = true;
};

} // namespace

bool PhysicsWorld::Impl::RelayerInPlace(ColliderRecord& aRecord) {
    JoinIfWaiting(aRecord); // in place, as it would have been in the world
    if (!aRecord.inWorld || !aRecord.object || aRecord.object->getBroadphaseHandle() == nullptr) return false;
    btRigidBody& body = *aRecord.object;
    auto* proxy = static_cast<btDbvtProxy*>(body.getBroadphaseHandle());
    const int group = FilterGroup(aRecord);
    const int mask = FilterMask(aRecord);
    SameVerdict verdict(body, group, mask);
    for (const btCollisionObject* partner : world.partners(body))
        if (partner->getBroadphaseHandle() != nullptr) verdict.Check(*partner->getBroadphaseHandle());
    // The objects whose bounds meet its own, as the broadphase's pair search meets them.
    for (btDbvt& tree : broadphase.m_sets)
        if (verdict.same && tree.m_root != nullptr) tree.collideTTpersistentStack(tree.m_root, proxy->leaf, verdict);
    if (!verdict.same) return false;
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    return true;
}

void PhysicsWorld::Impl::JoinWaiting() {
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        ColliderRecord& record = records[waiting[i]];
        record.waiting = false;
        Enter(record);
    }
    waiting.clear();
}

void PhysicsWorld::Impl::DropPairs(ColliderId aId) {
    std::erase_if(pairs, [aId](const TriggerPair& p) { return p.a == aId || p.b == aId; });
}

bool PhysicsWorld::Impl::ContainsPoint(const ColliderRecord& aRecord, const btVector3& aPoint) const {
    if (!aRecord.object) return false;
    const btVector3 p = aRecord.object->getWorldTransform().invXform(aPoint);
    if (aRecord.controller) {
        const btScalar y = std::clamp<btScalar>(p.y(), -aRecord.halfHeight, aRecord.halfHeight);
        return (p - btVector3(0, y, 0)).length2() < aRecord.radius * aRecord.radius;
    }
    switch (aRecord.shape.type) {
    case ShapeType::Box:
        return std::abs(p.x()) < aRecord.halfExtents.x() && std::abs(p.y()) < aRecord.halfExtents.y() &&
               std::abs(p.z()) < aRecord.halfExtents.z();
    case ShapeType::Sphere: return p.length2() < aRecord.radius * aRecord.radius;
    case ShapeType::Capsule: {
        const btScalar y = std::clamp<btScalar>(p.y(), -aRecord.halfHeight, aRecord.halfHeight);
        return (p - btVector3(0, y, 0)).length2() < aRecord.radius * aRecord.radius;
    }
    case ShapeType::Mesh: break; // a mesh has no inside; its back faces are not hit
    }
    return false;
}

btVector3 PhysicsWorld::Impl::SurfaceNormal(const ColliderRecord& aRecord, const btVector3& aPoint,
                                            const btVector3& aContactNormal, int aTriangle) const {
    if (!aRecord.object || aRecord.controller) return aContactNormal;
    const btTransform& t = aRecord.object->getWorldTransform();
    if (aRecord.shape.type == ShapeType::Box) {
        const btVector3 p = t.invXform(aPoint);
        btVector3 best = aContactNormal;
        btScalar bestUp = -2;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar half = aRecord.halfExtents[axis];
            // Sweep contact points are only good to about a millimetre; a point that close to a
            // face plane counts as on it, so a capsule resting on an edge stands on the top face.
            if (std::abs(p[axis]) < half - 0.01f) continue;
            btVector3 local(0, 0, 0);
            local[axis] = p[axis] < 0 ? -1 : 1;
            const btVector3 n = t.getBasis() * local;
            if (n.y() > bestUp) {
                bestUp = n.y();
                best = n;
            }
        }
        return best;
    }
    if (aRecord.shape.type == ShapeType::Mesh && aRecord.shape.mesh && aTriangle >= 0 &&
        static_cast<std::size_t>(aTriangle) < aRecord.shape.mesh->triangleCount()) {
        const auto& v = aRecord.shape.mesh->vertices();
        const auto& idx = aRecord.shape.mesh->indices();
        const btVector3 scale = ToBt(aRecord.scale);
        const std::size_t base = static_cast<std::size_t>(aTriangle) * 3;
        const btVector3 a = t * (ToBt(v[idx[base]]) * scale);
        const btVector3 b = t * (ToBt(v[idx[base + 1]]) * scale);
        const btVector3 c = t * (ToBt(v[idx[base + 2]]) * scale);
        btVector3 n = (b - a).cross(c - a);
        if (n.length2() < 1e-12f) return aContactNormal;
        n.normalize();
        return n.dot(aContactNormal) < 0 ? -n : n;
    }
    return aContactNormal;
}

void PhysicsWorld::Impl::UpdateTriggers() {
    newPairs.clear();
    // Only the triggers: a walk over every collider would visit each resting prop every step.
    for (const std::uint32_t trigger : triggers) {
        ColliderRecord& record = records[trigger];
        scratch.clear();
        OverlapCallback callback(*this, record.object.get(), layers.CollisionMask(record.layer),
                                 pruneQueries && !record.IsMover(), scratch);
        world.contactTest(record.object.get(), callback);
        const ColliderId self = IdOf(record);
        for (std::uint32_t index : scratch) {
            const ColliderRecord& other = records[index];
            // As in the engine, a contact counts only when something in it can move.
            if (!record.IsMover() && !other.IsMover()) continue;
            const ColliderId otherId = IdOf(other);
            newPairs.push_back(self < otherId ? TriggerPair{self, otherId} : TriggerPair{otherId, self});
        }
    }
    std::sort(newPairs.begin(), newPairs.end());
    newPairs.erase(std::unique(newPairs.begin(), newPairs.end()), newPairs.end());

    events.clear();
    auto emit = [this](const TriggerPair& p, TriggerEvent::Kind kind) {
        events.push_back(TriggerEvent{kind, p.a, p.b, Get(p.a)->userData, Get(p.b)->userData});
    };
    // Exits first, then enters, each in id order.
    std::size_t i = 0, j = 0;
    while (i < pairs.size()) {
        while (j < newPairs.size() && newPairs[j] < pairs[i]) ++j;
        if (j >= newPairs.size() || !(newPairs[j] == pairs[i])) emit(pairs[i], TriggerEvent::Kind::Exit);
        ++i;
    }
    i = 0;
    j = 0;
    while (j < newPairs.size()) {
        while (i < pairs.size() && pairs[i] < newPairs[j]) ++i;
        if (i >= pairs.size() || !(pairs[i] == newPairs[j])) emit(newPairs[j], TriggerEvent::Kind::Enter);
        ++j;
    }
    pairs.swap(newPairs);
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return _impl->gravity; }

void PhysicsWorld::setGravity(glm::vec3 aGravity) {
    if (!Finite(aGravity)) return;
    _impl->JoinWaiting();
    _impl->gravity = aGravity;
    _impl->world.setGravity(ToBt(aGravity));
    for (ColliderRecord& record : _impl->records) {
        if (!record.alive || !record.IsDynamic()) continue;
        _impl->UpdateGravity(record);
        if (record.inWorld) _impl->world.Activate(*record.object);
    }
}

const PhysicsLayers& PhysicsWorld::layers() const { return _impl->layers; }

void PhysicsWorld::setLayers(const PhysicsLayers& aLayers) {
    _impl->JoinWaiting();
    _impl->layers = aLayers;
    for (ColliderRecord& record : _impl->records)
        if (record.alive && record.inWorld) _impl->Refresh(record);
}

bool PhysicsWorld::queriesHitTriggers() const { return _impl->queriesHitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool aHit) { _impl->queriesHitTriggers = aHit; }
bool PhysicsWorld::restOnArrival() const { return _impl->restOnArrival; }
void PhysicsWorld::setRestOnArrival(bool aEarly) { _impl->restOnArrival = aEarly; }
bool PhysicsWorld::pruneQueries() const { return _impl->pruneQueries; }
void PhysicsWorld::setPruneQueries(bool aPrune) { _impl->pruneQueries = aPrune; }
void PhysicsWorld::setBeforeQuery(std::function<void()> aSync) { _impl->beforeQuery = std::move(aSync); }

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& aDesc) {
    const ColliderId id = _impl->Allocate();
    ColliderRecord& record = *_impl->Get(id);
    record.shape = aDesc.shape;
    record.pose = Pose{Finite(aDesc.pose.position) ? aDesc.pose.position : glm::vec3(0.0f),
                       SafeRotation(aDesc.pose.rotation)};
    record.scale = Finite(aDesc.scale) ? aDesc.scale : glm::vec3(1.0f);
    record.layer = std::clamp(aDesc.layer, 0, kLayerCount - 1);
    record.isTrigger = aDesc.isTrigger;
    record.enabled = aDesc.enabled;
    record.userData = aDesc.userData;
    _impl->BuildShape(record);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.btShape.get());
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_rollingFriction = kRollingFriction;
    record.object = std::make_unique<btRigidBody>(info);
    record.object->setUserIndex(static_cast<int>(id.index));
    _impl->WriteTransform(record, true);
    _impl->AddToWorld(record);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId aId) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr) return;
    _impl->RemoveFromWorld(*record);
    _impl->DropPairs(aId);
    const std::uint32_t next = record->generation + 1 == 0 ? 1 : record->generation + 1;
    *record = ColliderRecord{};
    record->generation = next;
    _impl->freeSlots.push_back(aId.index);
    --_impl->liveCount;
}

bool PhysicsWorld::IsValid(ColliderId aId) const { return _impl->Get(aId) != nullptr; }

void PhysicsWorld::HoldJoins() { ++_impl->joinHolds; }

void PhysicsWorld::ReleaseJoins() {
    if (_impl->joinHolds == 0 || --_impl->joinHolds > 0) return;
    _impl->JoinWaiting();
}
std::size_t PhysicsWorld::colliderCount() const { return _impl->liveCount; }

void PhysicsWorld::setPose(ColliderId aId, const Pose& aPose) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !Finite(aPose.position)) return;
    const Pose pose{aPose.position, SafeRotation(aPose.rotation)};
    if (_impl->pruneQueries && _impl->KeepsItsObject(*record, pose)) {
        record->pose = pose;
        return;
    }
    _impl->Hold(*record);
    record->pose = pose;
    _impl->WriteTransform(*record, false);
}

Pose PhysicsWorld::pose(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr) return Pose{};
    if (!record->IsDynamic() || !record->object) return record->pose;
    // A simulated body's pose comes from the simulation; strip the shape's local offset.
    const btTransform object = record->object->getWorldTransform() * record->localOffset.inverse();
    return Pose{ToGlm(object.getOrigin()), glm::normalize(ToGlm(object.getRotation()))};
}

void PhysicsWorld::setScale(ColliderId aId, glm::vec3 aScale) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !Finite(aScale) || aScale == record->scale) return;
    _impl->Hold(*record);
    if (record->IsDynamic()) record->pose = pose(aId); // keep the simulated pose
    _impl->Rescale(*record, aScale);
    _impl->WriteTransform(*record, true);
}

void PhysicsWorld::setScaleAndPose(ColliderId aId, glm::vec3 aScale, const Pose& aPose) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr) return;
    if (!Finite(aScale) || aScale == record->scale || !Finite(aPose.position)) {
        setScale(aId, aScale);
        setPose(aId, aPose);
        return;
    }
    _impl->Hold(*record);
    _impl->Rescale(*record, aScale);
    // setScale would write the new shape where the object stands, for the kinematic body's
    // next step to start from (a rescale is no motion), and setPose would then move it.
    if (record->IsKinematicBody() && record->object)
        record->object->setInterpolationWorldTransform(_impl->ObjectTransform(*record));
    record->pose = Pose{aPose.position, SafeRotation(aPose.rotation)};
    _impl->WriteTransform(*record, false);
}

glm::vec3 PhysicsWorld::scale(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record ? record->scale : glm::vec3(1.0f);
}

void PhysicsWorld::setShape(ColliderId aId, const ShapeDesc& aShape) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || record->controller) return;
    if (record->IsDynamic()) record->pose = pose(aId);
    _impl->RemoveFromWorld(*record);
    record->shape = aShape;
    _impl->BuildShape(*record);
    _impl->WriteTransform(*record, true);
    _impl->AddToWorld(*record);
}

void PhysicsWorld::setEnabled(ColliderId aId, bool aEnabled) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || record->enabled == aEnabled) return;
    if (!aEnabled && record->IsDynamic()) record->pose = pose(aId);
    record->enabled = aEnabled;
    if (aEnabled) {
        _impl->WriteTransform(*record, true);
        _impl->AddToWorld(*record);
    } else {
        _impl->RemoveFromWorld(*record);
        _impl->DropPairs(aId);
    }
}

bool PhysicsWorld::enabled(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->enabled;
}

void PhysicsWorld::setTrigger(ColliderId aId, bool aTrigger) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || record->isTrigger == aTrigger || record->controller) return;
    record->isTrigger = aTrigger;
    _impl->DropPairs(aId);
    _impl->Refresh(*record);
}

bool PhysicsWorld::isTrigger(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->isTrigger;
}

void PhysicsWorld::setLayer(ColliderId aId, int aLayer) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || aLayer < 0 || aLayer >= kLayerCount || record->layer == aLayer) return;
    record->layer = aLayer;
    if (!_impl->RelayerInPlace(*record)) _impl->Refresh(*record);
}

int PhysicsWorld::layer(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record ? record->layer : 0;
}

void PhysicsWorld::setUserData(ColliderId aId, void* aUserData) {
    if (ColliderRecord* record = _impl->Get(aId)) record->userData = aUserData;
}

void* PhysicsWorld::userData(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record ? record->userData : nullptr;
}

bool PhysicsWorld::bounds(ColliderId aId, glm::vec3& aMin, glm::vec3& aMax) const {
    const ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->btShape || !record->object) return false;
    btVector3 lo, hi;
    record->btShape->getAabb(record->object->getWorldTransform(), lo, hi);
    aMin = ToGlm(lo);
    aMax = ToGlm(hi);
    return true;
}

// --- Rigid bodies ---

void PhysicsWorld::AttachBody(ColliderId aId, const BodyDesc& aDesc) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || record->controller) return;
    _impl->RemoveFromWorld(*record);
    record->hasBody = true;
    record->body = aDesc;
    _impl->WriteTransform(*record, true);
    _impl->AddToWorld(*record);
    if (record->IsDynamic() && Finite(aDesc.velocity)) record->object->setLinearVelocity(ToBt(aDesc.velocity));
}

void PhysicsWorld::DetachBody(ColliderId aId) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody) return;
    if (record->IsDynamic()) record->pose = pose(aId);
    _impl->RemoveFromWorld(*record);
    record->hasBody = false;
    record->object->setLinearVelocity(btVector3(0, 0, 0));
    record->object->setAngularVelocity(btVector3(0, 0, 0));
    _impl->WriteTransform(*record, true);
    _impl->AddToWorld(*record);
}

bool PhysicsWorld::HasBody(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->hasBody;
}

void PhysicsWorld::setKinematic(ColliderId aId, bool aKinematic) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody || record->body.isKinematic == aKinematic) return;
    if (record->IsDynamic()) record->pose = pose(aId);
    _impl->RemoveFromWorld(*record);
    record->body.isKinematic = aKinematic;
    record->object->setLinearVelocity(btVector3(0, 0, 0));
    record->object->setAngularVelocity(btVector3(0, 0, 0));
    _impl->WriteTransform(*record, true);
    _impl->AddToWorld(*record);
}

bool PhysicsWorld::isKinematic(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->IsKinematicBody();
}

void PhysicsWorld::setUseGravity(ColliderId aId, bool aUse) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody) return;
    _impl->JoinIfWaiting(*record);
    record->body.useGravity = aUse;
    _impl->UpdateGravity(*record);
    if (record->IsDynamic() && record->inWorld) _impl->world.Activate(*record->object);
}

bool PhysicsWorld::useGravity(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->hasBody && record->body.useGravity;
}

void PhysicsWorld::setVelocity(ColliderId aId, glm::vec3 aVelocity) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody || !Finite(aVelocity)) return;
    record->body.velocity = aVelocity;
    if (!record->IsDynamic()) return; // a kinematic body moves only by its pose
    _impl->JoinIfWaiting(*record);
    record->object->setLinearVelocity(ToBt(aVelocity));
    if (aVelocity != glm::vec3(0.0f)) _impl->world.Activate(*record->object);
}

glm::vec3 PhysicsWorld::velocity(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody) return glm::vec3(0.0f);
    return record->IsDynamic() ? ToGlm(record->object->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(ColliderId aId, glm::vec3 aVelocity) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->IsDynamic() || !Finite(aVelocity)) return;
    _impl->JoinIfWaiting(*record);
    record->object->setAngularVelocity(ToBt(aVelocity));
    if (aVelocity != glm::vec3(0.0f)) _impl->world.Activate(*record->object);
}

glm::vec3 PhysicsWorld::angularVelocity(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->IsDynamic()) ? ToGlm(record->object->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setDrag(ColliderId aId, float aDrag) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody || !std::isfinite(aDrag)) return;
    record->body.drag = std::max(aDrag, 0.0f);
}

float PhysicsWorld::drag(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->hasBody) ? record->body.drag : 0.0f;
}

void PhysicsWorld::setAngularDrag(ColliderId aId, float aDrag) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody || !std::isfinite(aDrag)) return;
    record->body.angularDrag = std::max(aDrag, 0.0f);
}

float PhysicsWorld::angularDrag(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->hasBody) ? record->body.angularDrag : 0.0f;
}

void PhysicsWorld::setMass(ColliderId aId, float aMass) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->hasBody || !(aMass > 0.0f) || !std::isfinite(aMass)) return;
    record->body.mass = aMass;
    _impl->UpdateMass(*record);
    _impl->UpdateGravity(*record);
}

float PhysicsWorld::mass(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->hasBody) ? record->body.mass : 0.0f;
}

bool PhysicsWorld::IsSleeping(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    // A body moved since the last step is not asleep until the step has seen how it moved.
    return record && record->IsDynamic() && record->inWorld && record->held < 0 &&
           record->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(ColliderId aId) {
    ColliderRecord* record = _impl->Get(aId);
    if (record) _impl->JoinIfWaiting(*record);
    if (record && record->IsDynamic() && record->inWorld) _impl->world.Activate(*record->object);
}

// --- Character controllers ---

ColliderId PhysicsWorld::CreateController(const ControllerDesc& aDesc) {
    const ColliderId id = _impl->Allocate();
    ColliderRecord& record = *_impl->Get(id);
    record.controller = std::make_unique<ControllerState>();
    record.controller->settings = aDesc;
    record.controller->probe.setCollisionShape(&record.controller->sweepShape);
    record.shape = ShapeDesc::Capsule(aDesc.radius, aDesc.height, CapsuleDirection::Y, aDesc.center);
    record.pose = Pose{Finite(aDesc.pose.position) ? aDesc.pose.position : glm::vec3(0.0f),
                       SafeRotation(aDesc.pose.rotation)};
    record.scale = Finite(aDesc.scale) ? aDesc.scale : glm::vec3(1.0f);
    record.layer = std::clamp(aDesc.layer, 0, kLayerCount - 1);
    record.enabled = aDesc.enabled;
    record.userData = aDesc.userData;
    _impl->BuildShape(record);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.btShape.get());
    info.m_friction = kFriction;
    record.object = std::make_unique<btRigidBody>(info);
    record.object->setUserIndex(static_cast<int>(id.index));
    _impl->WriteTransform(record, true);
    _impl->AddToWorld(record);
    return id;
}

bool PhysicsWorld::IsController(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->controller;
}

CollisionFlags PhysicsWorld::Move(ColliderId aId, glm::vec3 aMotion) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->controller) return CollisionFlags::None;
    return _impl->Move(*record, aMotion);
}

bool PhysicsWorld::isGrounded(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return record && record->controller && record->controller->grounded;
}

CollisionFlags PhysicsWorld::collisionFlags(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->controller) ? record->controller->flags : CollisionFlags::None;
}

ControllerDesc PhysicsWorld::controllerSettings(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->controller) return ControllerDesc{};
    ControllerDesc d = record->controller->settings;
    d.pose = record->pose;
    d.scale = record->scale;
    d.layer = record->layer;
    d.enabled = record->enabled;
    d.userData = record->userData;
    return d;
}

void PhysicsWorld::setControllerSettings(ColliderId aId, const ControllerDesc& aSettings) {
    ColliderRecord* record = _impl->Get(aId);
    if (record == nullptr || !record->controller) return;
    ControllerDesc& d = record->controller->settings;
    d.height = aSettings.height;
    d.radius = aSettings.radius;
    d.center = aSettings.center;
    d.stepOffset = std::max(aSettings.stepOffset, 0.0f);
    d.slopeLimit = std::clamp(aSettings.slopeLimit, 0.0f, 180.0f);
    d.skinWidth = std::max(aSettings.skinWidth, 0.0f);
    d.minMoveDistance = std::max(aSettings.minMoveDistance, 0.0f);
    record->shape = ShapeDesc::Capsule(d.radius, d.height, CapsuleDirection::Y, d.center);
    _impl->UpdateController(*record);
    _impl->WriteTransform(*record, true);
}

glm::vec3 PhysicsWorld::lastDisplacement(ColliderId aId) const {
    const ColliderRecord* record = _impl->Get(aId);
    return (record && record->controller) ? record->controller->lastDisplacement : glm::vec3(0.0f);
}

// --- Queries ---

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 aOrigin, glm::vec3 aDirection, float aMaxDistance,
                                                LayerMask aMask) {
    _impl->RunBeforeQuery();
    if (!Finite(aOrigin) || !Finite(aDirection) || std::isnan(aMaxDistance) || !(aMaxDistance > 0.0f))
        return std::nullopt;
    const float length = glm::length(aDirection);
    if (!(length > 1e-12f)) return std::nullopt;
    const glm::vec3 dir = aDirection / length;

    // Clip the ray to the world's bounds: an unbounded ray then keeps full precision.
    btVector3 lo, hi;
    _impl->broadphase.getBroadphaseAabb(lo, hi);
    float tMin = 0.0f;
    float tMax = aMaxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = aOrigin[axis];
        const float d = dir[axis];
        const float a = lo[axis] - 1.0f;
        const float b = hi[axis] + 1.0f;
        if (std::abs(d) < 1e-12f) {
            if (o < a || o > b) return std::nullopt;
            continue;
        }
        float t0 = (a - o) / d;
        float t1 = (b - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return std::nullopt;
    }
    const float length2 = tMax; // the ray still starts at the origin (inside tests need it)
    if (!(length2 > 0.0f)) return std::nullopt;
    const btVector3 from = ToBt(aOrigin);
    const btVector3 to = ToBt(aOrigin + dir * length2);

    RayCallback callback(*_impl, from, to, aMask, _impl->queriesHitTriggers);
    _impl->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    const ColliderRecord* record = _impl->RecordOf(callback.m_collisionObject);
    if (record == nullptr) return std::nullopt;
    RayHit hit;
    hit.distance = callback.m_closestHitFraction * length2;
    hit.point = aOrigin + dir * hit.distance;
    btVector3 n = callback.normal;
    if (n.length2() > 1e-12f) n.normalize();
    hit.normal = ToGlm(n);
    hit.collider = _impl->IdOf(*record);
    hit.userData = record->userData;
    return hit;
}

std::optional<RayHit> PhysicsWorld::Linecast(glm::vec3 aFrom, glm::vec3 aTo, LayerMask aMask) {
    const glm::vec3 delta = aTo - aFrom;
    const float length = glm::length(delta);
    if (!(length > 0.0f)) {
        _impl->RunBeforeQuery();
        return std::nullopt;
    }
    return Raycast(aFrom, delta / length, length, aMask);
}

// --- Simulation ---

void PhysicsWorld::Step(float aDt) {
    _impl->RunBeforeQuery();
    _impl->events.clear();
    _impl->awake.clear();
    _impl->SettleHeld();
    if (!(aDt > 0.0f) || !std::isfinite(aDt)) return;
    _impl->world.stepSimulation(aDt, 0, aDt);
    _impl->SettleArrivals(aDt);
    _impl->BalanceRestingTree();
    _impl->UpdateTriggers();

    for (const btRigidBody* body : _impl->world.stirringBodies()) {
        if (body->isKinematicObject() || !body->isActive()) continue;
        if (const ColliderRecord* record = _impl->RecordOf(body)) _impl->awake.push_back(_impl->IdOf(*record));
    }
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return _impl->events; }
const std::vector<ColliderId>& PhysicsWorld::awakeBodies() const { return _impl->awake; }

} // namespace Platform::Physics
