#pragma once
// Private: Bullet's discrete world with its step narrowed to the bodies that are not asleep.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Physics {

// Bullet's own world visits every body in most stages of every step (about a dozen passes:
// kinematic state, gravity, prediction, bounds, every overlapping pair, the union-find, sort and
// sleep test of every island, every contact manifold, integration, deactivation, forces), so a
// level of props lying asleep pays for each of them every step, and more than linearly once the
// bodies no longer share the processor's caches. Nothing in those passes changes a body that
// sleeps and touches nothing awake: it has no velocity, its bounds and contacts stand still.
//
// This world keeps the list of bodies that are not asleep ("stirring": awake, about to sleep,
// kinematic) and, from the overlapping pairs Bullet reports as they appear and go, each body's
// partners. A step then visits the stirring bodies, the pairs they are in, and the islands they
// reach through those pairs (sleeping bodies included, so a body woken by a hit wakes its whole
// island as in Bullet), in the order Bullet's own passes would meet them: bounds in the order of
// the world's object array, pairs and manifolds in the order of their arrays, islands by the
// same union-find and the same sorts. The outcome is Bullet's to the bit, which a test checks
// step by step against Bullet's own world.
//
// A body woken from outside a step must be woken through Activate() (btCollisionObject's own
// activate() does not tell the world). Constraints, continuous collision and the other options
// the engine does not use make a step fall back to Bullet's own stages.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* aDispatcher, btBroadphaseInterface* aBroadphase, btConstraintSolver* aSolver,
                 btCollisionConfiguration* aConfiguration);
    ~SteppedWorld() override;
    SteppedWorld(const SteppedWorld&) = delete;
    SteppedWorld& operator=(const SteppedWorld&) = delete;

    // As aBody.activate(true), and the world takes the body up in its next step.
    void Activate(btCollisionObject& aBody);
    // The dynamic and kinematic bodies that are not asleep (a body that fell asleep in the last
    // step leaves at its end), in the order of the world's object array as of the step's start.
    const std::vector<btRigidBody*>& stirringBodies() const { return _stirring; }
    // The objects aObject shares an overlapping pair with, as of the last pair update (the
    // last step, or the object's joining); empty for an object not in the world.
    const std::vector<btCollisionObject*>& partners(const btCollisionObject& aObject);

    // Bullet's addRigidBody adds through addCollisionObject.
    void addCollisionObject(btCollisionObject* aObject, int aGroup, int aMask) override;
    void removeRigidBody(btRigidBody* aBody) override;
    void removeCollisionObject(btCollisionObject* aObject) override;

    int stepSimulation(btScalar aTimeStep, int aMaxSubSteps, btScalar aFixedTimeStep) override;
    void updateAabbs() override;
    void performDiscreteCollisionDetection() override;
    void synchronizeMotionStates() override;
    void applyGravity() override;
    void clearForces() override;

protected:
    void internalSingleStepSimulation(btScalar aStep) override;
    void saveKinematicState(btScalar aStep) override;
    void predictUnconstraintMotion(btScalar aStep) override;
    void createPredictiveContacts(btScalar aStep) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& aInfo) override;
    void integrateTransforms(btScalar aStep) override;
    void updateActivationState(btScalar aStep) override;

private:
    // Pair notices from the pair cache (the hook Bullet offers for ghost objects).
    class PairWatch final : public btOverlappingPairCallback {
    public:
        explicit PairWatch(SteppedWorld& aWorld) : _world(aWorld) {}
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* aProxy0, btBroadphaseProxy* aProxy1) override;
        void* removeOverlappingPair(btBroadphaseProxy* aProxy0, btBroadphaseProxy* aProxy1, btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

    private:
        SteppedWorld& _world;
    };

    // Room each object's partner list keeps from its joining: a resting prop is paired with its
    // ground and perhaps a neighbour, and each moving object it meets adds one, so a list grown
    // one pair at a time would allocate whenever the creature or a rolling prop reached a prop
    // it had not met before. Slots and their lists are reused when objects leave and join.
    static constexpr std::size_t kPartnerRoom = 8;

    // What the world keeps per object; the slot is the object's user index 3.
    struct Links {
        btCollisionObject* object = nullptr;
        std::vector<btCollisionObject*> partners; // objects it shares an overlapping pair with
        std::uint32_t mark = 0;                   // == _mark: reached in this step's island pass
        bool listed = false;                      // in _stirring
        bool nonStatic = false;                   // in Bullet's list of non-static bodies
    };

    Links* LinksOf(const btCollisionObject* aObject);
    void Link(btCollisionObject* aA, btCollisionObject* aB);
    void Unlink(btCollisionObject* aA, btCollisionObject* aB);
    bool NonStatic(const btCollisionObject* aObject);
    void List(btCollisionObject* aObject);
    void ListAll();
    void SortStirring();
    bool Narrowable();
    void Reach(btCollisionObject* aObject);
    void PushIsland(int aBegin, int aEnd, int aManifoldBegin, int aManifoldEnd);
    void FlushBatch();

    PairWatch _watch{*this};
    std::vector<Links> _links;
    std::vector<int> _freeLinks;
    std::vector<btRigidBody*> _stirring;
    bool _narrow = false; // this step runs the narrowed stages

    // Scratch of the collision and island passes, kept between steps.
    std::uint32_t _mark = 0;
    std::vector<int> _pairIndices;
    std::vector<int> _parent;
    std::vector<btCollisionObject*> _reached;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
    btAlignedObjectArray<btPersistentManifold*> _pairManifolds;
    btAlignedObjectArray<btPersistentManifold*> _islandManifolds;
    btAlignedObjectArray<btCollisionObject*> _batchBodies;
    btAlignedObjectArray<btPersistentManifold*> _batchManifolds;
    btContactSolverInfo* _solverInfo = nullptr;
};

} // namespace Platform::Physics
