// The physics world predicts only awake bodies at the start of a step. These tests run the same
// scene in Bullet's own world and in ours, step by step, and require the same poses and
// velocities to the bit while bodies fall, fall asleep, are woken by a hit during a step and
// by a push between steps.
#include "Platform/Physics/Internal/WorldImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr btScalar kStep = 0.02f;

// One Bullet world of either kind with a floor, a row of resting crates and a ball above them.
template <class World>
class Scene {
public:
    Scene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        Add(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), 0, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 6; ++i)
            crates.push_back(Add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 1,
                                 btVector3(static_cast<btScalar>(i) * 1.5f, 0.6f, 0.1f * static_cast<btScalar>(i))));
        ball = Add(std::make_unique<btSphereShape>(0.4f), 2, btVector3(3.0f, 40.0f, 0.3f));
    }
    ~Scene() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    btRigidBody* Add(std::unique_ptr<btCollisionShape> aShape, btScalar aMass, const btVector3& aAt) {
        btVector3 inertia(0, 0, 0);
        if (aMass > 0) aShape->calculateLocalInertia(aMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(aMass, nullptr, aShape.get(), inertia);
        info.m_startWorldTransform.setOrigin(aAt);
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(aShape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> crates;
    btRigidBody* ball = nullptr;
};

bool SameBits(const btVector3& aA, const btVector3& aB) { return std::memcmp(aA.m_floats, aB.m_floats, 3 * sizeof(btScalar)) == 0; }

bool SameBits(const btTransform& aA, const btTransform& aB) {
    const btMatrix3x3& a = aA.getBasis();
    const btMatrix3x3& b = aB.getBasis();
    return SameBits(aA.getOrigin(), aB.getOrigin()) && SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

// Every body of the two scenes in the same state; aStep names the step in a failure.
template <class A, class B>
void ExpectSame(const A& aStock, const B& aOurs, int aStep) {
    ASSERT_EQ(aStock.bodies.size(), aOurs.bodies.size());
    for (std::size_t i = 0; i < aStock.bodies.size(); ++i) {
        const btRigidBody& a = *aStock.bodies[i];
        const btRigidBody& b = *aOurs.bodies[i];
        ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "body " << i << ", step " << aStep;
        ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << ", step " << aStep;
        ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << ", step " << aStep;
        ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "body " << i << ", step " << aStep;
    }
}

TEST(SteppedWorld, MovesEveryBodyAsBulletsOwnWorldThroughSleepAHitAndAPush) {
    Scene<btDiscreteDynamicsWorld> stock;
    Scene<Platform::Physics::SteppedWorld> ours;
    bool sleptBeforeTheHit = false;
    bool wokenByTheHit = false;
    for (int step = 0; step < 600; ++step) {
        if (step == 450) {
            // A push between steps wakes a crate that sleeps again later.
            for (auto* scene : {&stock.crates, &ours.crates}) {
                (*scene)[0]->activate(true);
                (*scene)[0]->applyCentralImpulse(btVector3(2.0f, 0, 0));
            }
        }
        stock.world.stepSimulation(kStep, 0, kStep);
        ours.world.stepSimulation(kStep, 0, kStep);
        ExpectSame(stock, ours, step);
        const btRigidBody& hit = *ours.crates[2];
        if (ours.ball->getWorldTransform().getOrigin().y() > 5.0f && hit.getActivationState() == ISLAND_SLEEPING)
            sleptBeforeTheHit = true;
        if (sleptBeforeTheHit && hit.isActive() && ours.ball->getWorldTransform().getOrigin().y() < 2.0f) wokenByTheHit = true;
    }
    // The scene did what the test is about: the crates slept, the falling ball woke one of them.
    EXPECT_TRUE(sleptBeforeTheHit);
    EXPECT_TRUE(wokenByTheHit);
}

} // namespace
