#pragma once
// Private: the Bullet-backed state of a PhysicsWorld. Only physics .cpp files include this.
#include "Platform/Physics/Internal/SteppedWorld.h"
#include "Platform/Physics/Internal/TreeBuilder.h"
#include "Platform/Physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Physics {

// How long a body must stay still (under Bullet's sleeping speeds) before it may fall asleep:
// just under 20 fixed steps of 20 ms, so the float sum of the step lengths passes it on the
// twentieth still step whichever way it rounds. Bullet's own 2 s keeps every prop of a level
// awake for 2 s after it loads and after each wake-up, at a cost per awake body every step; a
// short window lets resting props settle back to sleep as players of physics games expect.
inline constexpr float kRestBeforeSleep = 0.39f;

// A body that joins the world lying still on what carries it need not wait out that window:
// a level's props are placed at rest, and all of them, awake from their load, cost the solver
// some 0.4 s of steps before they slept together. Such a body is watched through the window
// instead: once it has moved and turned slower than kArrivalSpeed and kArrivalSpin in each of
// kArrivalSteps steps in a row, staying within kArrivalDrift and kArrivalTurn of where that run
// of slow steps began, and touches something that cannot move and no other body, it is known to
// rest and sleeps at the next step, as if it had rested the whole window. The bounds are
// hundreds of times tighter than Bullet's sleeping speeds (0.8 m/s, 1 rad/s). Stillness is
// measured from where the body came to rest, so one that settles a few millimetres from where
// it was placed (a ball or a bin set down just above the ground drops onto it) sleeps as soon as
// it lies still there; one that goes farther than kArrivalReach or turns more than kArrivalTilt
// from its placing is left to the window. (A box that lands on a box sinks into it, as their
// contact test finds faces only once they overlap, and is pushed back out over the whole
// window: it is never still before then.) A body placed in the air
// falls 12 mm in its first two steps, one on a slope too steep for its friction or leaning on
// something that gives way keeps moving or slips again within each run, bodies stacked or side
// by side wait as before, and each goes on exactly as before. Only the sleep of a lone body
// that comes to rest near where it was placed comes sooner.
inline constexpr int kArrivalSteps = 3;
inline constexpr float kArrivalDrift = 5e-4f; // metres from where its run of slow steps began
inline constexpr float kArrivalTurn = 1e-3f;  // radians (0.06 degrees) from how that run began
inline constexpr float kArrivalSpeed = 1e-3f; // metres per second
inline constexpr float kArrivalSpin = 2e-3f;  // radians per second
inline constexpr float kArrivalReach = 5e-3f; // metres from where it was placed
inline constexpr float kArrivalTilt = 2e-2f;  // radians (1.1 degrees) from how it was placed

// Which objects the broadphase pairs: those whose layers collide, unless neither can move in
// response (static colliders, kinematic bodies, controllers). Such a pair gives the solver
// nothing, yet while a kinematic body is awake its pairs go through the narrowphase every step:
// the creature's capsule and the walkers against the level's ground and walls were most of a
// walking step's contact tests. Bullet's own world leaves these pairs out when it picks the
// groups itself (kinematic bodies join the static group); the engine picks them by layer.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* aProxy0, btBroadphaseProxy* aProxy1) const override {
        if ((aProxy0->m_collisionFilterGroup & aProxy1->m_collisionFilterMask) == 0 ||
            (aProxy1->m_collisionFilterGroup & aProxy0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(aProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(aProxy1->m_clientObject);
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// Shapes whose size is set in place, so a rescale every frame allocates nothing and keeps the
// contact caches (Bullet's own setLocalScaling breaks down for boxes scaled below their margin).
class ResizableBox final : public btBoxShape {
public:
    ResizableBox() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    void Resize(const btVector3& aHalfExtents);
    // As the base class does, but from a plane that starts zeroed: Bullet's own leaves it
    // unset before filling it, which optimised builds report as a possibly uninitialised read.
    void getPlane(btVector3& aPlaneNormal, btVector3& aPlaneSupport, int aIndex) const override;
};

class ResizableCapsule final : public btCapsuleShape {
public:
    ResizableCapsule() : btCapsuleShape(0.5f, 1.0f) {}
    // aHalfHeight is half the length of the straight part (0 makes a sphere).
    void Resize(btScalar aRadius, btScalar aHalfHeight);
};

struct ControllerState {
    ControllerDesc settings;
    ResizableCapsule sweepShape; // the capsule grown by the skin width, used for all sweeps
    btCollisionObject probe;     // carries sweepShape for overlap tests; never in the world
    float radius = 0.5f;         // scaled sizes of the real capsule
    float halfHeight = 0.5f;     // half of the straight part
    glm::vec3 centerOffset{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    glm::vec3 lastDisplacement{0.0f};
    // Scratch of a move: the broadphase leaves within its reach, and the walk's stack.
    std::vector<const btDbvtNode*> nearby;
    btNodeStack stack;

    BT_DECLARE_ALIGNED_ALLOCATOR();
};

struct ColliderRecord {
    std::uint32_t generation = 1;
    bool alive = false;

    ShapeDesc shape;
    Pose pose;
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    void* userData = nullptr;

    // Backend objects. Every collider has its own shape; mesh colliders wrap the shared tree.
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btRigidBody> object;
    btTransform localOffset = btTransform::getIdentity(); // centre (scaled) and axis of the shape
    btVector3 halfExtents{0.5f, 0.5f, 0.5f};               // box, scaled
    float radius = 0.5f;                                   // sphere, capsule, scaled
    float halfHeight = 0.5f;                               // capsule straight part, scaled
    bool inWorld = false;
    int held = -1;    // its entry among the world's held moves since the last step, or -1
    int arrival = -1; // its entry among the world's arrivals, or -1
    bool waiting = false; // among the world's waiting joins

    bool hasBody = false;
    BodyDesc body;

    std::unique_ptr<ControllerState> controller;

    bool IsMover() const { return hasBody || controller != nullptr; }
    // Mesh bodies cannot be simulated, so they always act as kinematic.
    bool IsKinematicBody() const { return hasBody && (body.isKinematic || shape.type == ShapeType::Mesh); }
    bool IsDynamic() const { return hasBody && !IsKinematicBody(); }
};

struct TriggerPair {
    ColliderId a;
    ColliderId b;
    friend bool operator==(const TriggerPair&, const TriggerPair&) = default;
    friend auto operator<=>(const TriggerPair&, const TriggerPair&) = default;
};

// A static collider or a sleeping body given a new scale or pose since the last step, with its
// object's transform and scale before the first such write.
struct HeldMove {
    std::uint32_t record = 0;
    std::uint32_t generation = 0;
    btTransform from;
    glm::vec3 fromScale{1.0f};
    float factor = 0.0f; // the move as a uniform scale without turning (0: it is not one)
};

// A dynamic body that joined the world (created, enabled, re-added for a new layer or shape),
// watched through its first steps, with its object's transform when it joined.
struct Arrival {
    std::uint32_t record = 0;
    std::uint32_t generation = 0;
    btTransform placed;
    btTransform still;  // its transform where its last run of slow steps began
    int slowSteps = 0;  // its last steps in a row slower than kArrivalSpeed and kArrivalSpin, near `still`
    float age = 0.0f;  // seconds since it joined
    btRigidBody* body = nullptr; // as of the last verdict
    bool ready = false;          // known to rest at the last verdict
};

// How many objects the broadphase's resting tree must gain before it is rebuilt from the top
// down. It takes every object that has not moved for two steps (static colliders, sleeping
// props) one insertion at a time, and a loaded level's four hundred leaves grouped that way
// made every ray, sweep and contact test of a walking frame visit about a third more nodes.
inline constexpr int kBalanceAfterLeaves = 32;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet world parts, in construction order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter pairFilter; // outlives the world, which holds it
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    PhysicsLayers layers;
    bool queriesHitTriggers = true;
    std::function<void()> beforeQuery;

    std::vector<ColliderRecord> records;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;

    std::vector<std::uint32_t> triggers; // records of the triggers in the world, by index
    std::vector<TriggerPair> pairs;     // trigger contacts of the last step, sorted
    std::vector<TriggerPair> newPairs;  // scratch
    std::vector<std::uint32_t> scratch; // scratch
    std::vector<TriggerEvent> events;
    std::vector<ColliderId> awake;
    std::vector<HeldMove> held;
    std::vector<Arrival> arrivals;
    bool restOnArrival = true;
    bool pruneQueries = true;
    // While joins are held, what would join the simulation waits here (record indices, in the
    // order each last asked) and joins as asked once the holds end or anything else happens
    // to the world first.
    int joinHolds = 0;
    std::vector<std::uint32_t> waiting;
    int balancedLeaves = 0; // leaves of the resting tree when it was last rebuilt
    TreeBuilder restingTree;
    btAlignedObjectArray<btPersistentManifold*> pairManifolds;      // scratch
    std::vector<std::pair<btPersistentManifold*, float>> rescaled; // scratch

    ColliderRecord* Get(ColliderId aId);
    const ColliderRecord* Get(ColliderId aId) const;
    ColliderRecord* RecordOf(const btCollisionObject* aObject);
    ColliderId IdOf(const ColliderRecord& aRecord) const;
    // Joins what waits, then runs the owner's sync: before every step and query.
    void RunBeforeQuery();

    ColliderId Allocate();
    void BuildShape(ColliderRecord& aRecord);     // (re)creates the shape for shape + scale
    void ApplyScale(ColliderRecord& aRecord);     // resizes the shape in place for a new scale
    void UpdateController(ColliderRecord& aRecord);
    btTransform ObjectTransform(const ColliderRecord& aRecord) const;
    btTransform ObjectTransform(const ColliderRecord& aRecord, const Pose& aPose) const;
    void WriteTransform(ColliderRecord& aRecord, bool aTeleport);
    // Whether aPose leaves a controller's or kinematic body's object exactly as it is, so the
    // write (its bounds, its place in the broadphase) can be left to the step, which writes
    // them for every such object.
    bool KeepsItsObject(const ColliderRecord& aRecord, const Pose& aPose) const;
    // The new scale's shape, mass and gravity for a record whose scale changed.
    void Rescale(ColliderRecord& aRecord, glm::vec3 aScale);
    // Before a new scale or pose: a static collider or a sleeping body keeps its place in the
    // held moves, and a sleeping one is not woken by the write.
    void Hold(ColliderRecord& aRecord);
    // At the step: each held sleeping body that moved as one uniform rescale with everything it
    // touches or may touch sleeps on, its contacts rescaled with it; the others wake.
    void SettleHeld();
    ColliderRecord* Live(const HeldMove& aMove);
    bool MovesWithItsSurroundings(const HeldMove& aMove, ColliderRecord& aRecord);
    // A dynamic body joining the world is watched from where it stands; after each step, a
    // watched body known to rest may sleep at the next one, and one that moves is left alone.
    void Arrive(ColliderRecord& aRecord);
    void SettleArrivals(float aDt);
    void DropArrival(std::size_t aIndex);
    bool RestsAlone(btRigidBody& aBody);
    void UpdateMass(ColliderRecord& aRecord);
    void UpdateGravity(ColliderRecord& aRecord);
    // Into the simulation, or among the waiting joins while joins are held.
    void AddToWorld(ColliderRecord& aRecord);
    void Enter(ColliderRecord& aRecord);
    void RemoveFromWorld(ColliderRecord& aRecord);
    // What waits joins the simulation now, in its order: called before anything but another
    // join changes or reads the world, so each object joins as it would have when it asked.
    void JoinWaiting();
    void JoinIfWaiting(const ColliderRecord& aRecord) {
        if (aRecord.waiting) JoinWaiting();
    }
    void Refresh(ColliderRecord& aRecord) { RemoveFromWorld(aRecord); AddToWorld(aRecord); }
    // Gives an object in the world its layer's group and mask in place when they pair it with
    // exactly what the old ones did; false (nothing changed) when some pair would change.
    bool RelayerInPlace(ColliderRecord& aRecord);
    void DropPairs(ColliderId aId);
    bool ShouldBeInWorld(const ColliderRecord& aRecord) const;
    // The broadphase filter an object joins with: its layer's bit, and the layers it collides
    // with (none for a trigger).
    int FilterGroup(const ColliderRecord& aRecord) const;
    int FilterMask(const ColliderRecord& aRecord) const;

    // True when aPoint (world) lies inside the record's convex shape.
    bool ContainsPoint(const ColliderRecord& aRecord, const btVector3& aPoint) const;
    // The normal of the face the world point lies on, preferring the most upward one; for
    // round shapes the given contact normal. Used to judge walkable ground.
    btVector3 SurfaceNormal(const ColliderRecord& aRecord, const btVector3& aPoint, const btVector3& aContactNormal,
                            int aTriangle) const;

    void UpdateTriggers();
    // Rebuilds the resting tree from the top down once it has grown by a quarter (and at least
    // kBalanceAfterLeaves) since it was last rebuilt: after a level loads, not while props
    // wake and sleep. Which objects a query meets does not depend on the tree's shape. Between
    // rebuilds the tree keeps its shape: objects coming to rest join it, but Bullet's
    // incremental passes, which would re-insert all of its leaves after each one, are stopped.
    void BalanceRestingTree();

    // Character controller (CharacterMotor.cpp).
    CollisionFlags Move(ColliderRecord& aRecord, glm::vec3 aMotion);
};

inline btVector3 ToBt(glm::vec3 aV) { return btVector3(aV.x, aV.y, aV.z); }
inline glm::vec3 ToGlm(const btVector3& aV) { return glm::vec3(aV.x(), aV.y(), aV.z()); }
inline btQuaternion ToBt(glm::quat aQ) { return btQuaternion(aQ.x, aQ.y, aQ.z, aQ.w); }
inline glm::quat ToGlm(const btQuaternion& aQ) { return glm::quat(aQ.w(), aQ.x(), aQ.y(), aQ.z()); }

} // namespace Platform::Physics
