// The physics world's step visits only the bodies that are not asleep, their pairs and the
// islands they reach. These tests run the same scene in Bullet's own world and in ours, step by
// step, and require the same poses, velocities and activation states to the bit while bodies
// fall, fall asleep, are woken by a hit during a step and by a push between steps, while a
// kinematic body ploughs through sleeping stacks, and while bodies leave and join the world,
// both with Bullet's own choice of pairs and with the engine's (every body in one group that
// collides with all, and the filter that leaves out pairs of bodies that cannot move).
#include "Platform/Physics/Internal/WorldImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr btScalar kStep = 0.02f;

// How the bodies of a scene are paired: as Bullet's world picks the groups when it is given
// none (kinematic and static bodies in the static group, which pairs with nothing static), or as
// the engine's world pairs them (groups from the layers, all colliding here, and its filter).
enum class Pairing { Bullet, Engine };

// One Bullet world of either kind with a floor; each test adds its bodies.
template <class World>
class Scene {
public:
    explicit Scene(Pairing aPairing = Pairing::Bullet) : pairing(aPairing) {
        if (pairing == Pairing::Engine) world.getPairCache()->setOverlapFilterCallback(&filter);
        // The rest before sleep is one process-wide Bullet value; both worlds of a test read
        // it, set as the engine's world sets it.
        gDeactivationTime = Platform::Physics::kRestBeforeSleep;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        Add(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), 0, btVector3(0, -0.5f, 0));
    }
    ~Scene() {
        for (auto& body : bodies)
            if (body->isInWorld()) world.removeRigidBody(body.get());
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A row of resting crates and a ball high above them.
    void AddCratesAndBall() {
        for (int i = 0; i < 6; ++i)
            crates.push_back(Add(Crate(), 1, btVector3(static_cast<btScalar>(i) * 1.5f, 0.6f, 0.1f * static_cast<btScalar>(i))));
        ball = Add(std::make_unique<btSphereShape>(0.4f), 2, btVector3(3.0f, 40.0f, 0.3f));
    }

    static std::unique_ptr<btCollisionShape> Crate() { return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)); }

    // A kinematic body as the engine makes one: mass 0, the kinematic flag, never deactivated.
    btRigidBody* AddKinematic(std::unique_ptr<btCollisionShape> aShape, const btVector3& aAt) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, aShape.get());
        info.m_startWorldTransform.setOrigin(aAt);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        Join(*body);
        body->forceActivationState(DISABLE_DEACTIVATION);
        shapes.push_back(std::move(aShape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    btRigidBody* Add(std::unique_ptr<btCollisionShape> aShape, btScalar aMass, const btVector3& aAt) {
        btVector3 inertia(0, 0, 0);
        if (aMass > 0) aShape->calculateLocalInertia(aMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(aMass, nullptr, aShape.get(), inertia);
        info.m_startWorldTransform.setOrigin(aAt);
        auto body = std::make_unique<btRigidBody>(info);
        Join(*body);
        shapes.push_back(std::move(aShape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void Join(btRigidBody& aBody) {
        if (pairing == Pairing::Engine) world.addRigidBody(&aBody, 1, -1);
        else world.addRigidBody(&aBody);
    }

    Pairing pairing;
    Platform::Physics::PairFilter filter;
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
    stock.AddCratesAndBall();
    ours.AddCratesAndBall();
    bool sleptBeforeTheHit = false;
    bool wokenByTheHit = false;
    for (int step = 0; step < 600; ++step) {
        if (step == 450) {
            // A push between steps wakes a crate that sleeps again later.
            stock.crates[0]->activate(true);
            ours.world.Activate(*ours.crates[0]);
            for (auto* scene : {&stock.crates, &ours.crates}) (*scene)[0]->applyCentralImpulse(btVector3(2.0f, 0, 0));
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

class SteppedWorldPairing : public ::testing::TestWithParam<Pairing> {};

TEST_P(SteppedWorldPairing, MovesEveryBodyAsBulletsOwnWorldWhileAKinematicBodyPloughsThroughSleepingStacks) {
    Scene<btDiscreteDynamicsWorld> stock(GetParam());
    Scene<Platform::Physics::SteppedWorld> ours(GetParam());
    // Stacks of three crates in a row (islands of several bodies), a field of balls and
    // crates beside them that stays asleep, and a kinematic box that drives through the row.
    std::vector<std::size_t> stackBodies;
    std::size_t pusher = 0;
    std::size_t leaver = 0;
    auto build = [&](auto& aScene) {
        using S = std::remove_reference_t<decltype(aScene)>;
        for (int stack = 0; stack < 4; ++stack)
            for (int level = 0; level < 3; ++level) {
                aScene.Add(S::Crate(), 1,
                           btVector3(static_cast<btScalar>(stack) * 2.5f, 0.55f + 1.05f * static_cast<btScalar>(level),
                                     0.05f * static_cast<btScalar>(level)));
                if (&aScene == static_cast<void*>(&ours)) stackBodies.push_back(aScene.bodies.size() - 1);
            }
        for (int i = 0; i < 40; ++i) {
            const btVector3 at(static_cast<btScalar>(i % 8) * 1.5f - 4.0f, 0.6f, 8.0f + static_cast<btScalar>(i / 8) * 1.5f);
            if (i % 2 == 0) aScene.Add(S::Crate(), 1, at);
            else aScene.Add(std::make_unique<btSphereShape>(0.5f), 1, at);
        }
        leaver = aScene.bodies.size() - 3;
        aScene.AddKinematic(std::make_unique<btBoxShape>(btVector3(0.5f, 0.6f, 0.8f)), btVector3(-4.0f, 0.6f, 0.0f));
        pusher = aScene.bodies.size() - 1;
    };
    build(stock);
    build(ours);

    bool stackSlept = false;
    bool stackWoken = false;
    for (int step = 0; step < 900; ++step) {
        if (step >= 250 && step < 650) {
            // The kinematic box moves by its pose, as the engine moves one.
            for (btRigidBody* body : {stock.bodies[pusher].get(), ours.bodies[pusher].get()}) {
                btTransform t = body->getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0.04f, 0, 0));
                body->setWorldTransform(t);
            }
        }
        if (step == 300) {
            // A sleeping body leaves the world (the object array is reordered) ...
            stock.world.removeRigidBody(stock.bodies[leaver].get());
            ours.world.removeRigidBody(ours.bodies[leaver].get());
        }
        if (step == 400) {
            // ... joins it again elsewhere, dropped onto the field, and a ball falls among the props.
            for (btRigidBody* body : {stock.bodies[leaver].get(), ours.bodies[leaver].get()}) {
                body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 3.0f, 9.4f)));
                body->setInterpolationWorldTransform(body->getWorldTransform());
            }
            stock.Join(*stock.bodies[leaver]);
            ours.Join(*ours.bodies[leaver]);
            stock.Add(std::make_unique<btSphereShape>(0.4f), 2, btVector3(2.1f, 6.0f, 11.2f));
            ours.Add(std::make_unique<btSphereShape>(0.4f), 2, btVector3(2.1f, 6.0f, 11.2f));
        }
        stock.world.stepSimulation(kStep, 0, kStep);
        ours.world.stepSimulation(kStep, 0, kStep);
        ExpectSame(stock, ours, step);
        if (HasFatalFailure()) return;
        const btRigidBody& top = *ours.bodies[stackBodies[11]];
        if (step == 249 && top.getActivationState() == ISLAND_SLEEPING) stackSlept = true;
        if (stackSlept && step > 250 && top.isActive()) stackWoken = true;
    }
    // The scene did what the test is about: the last stack slept, the pusher woke it.
    EXPECT_TRUE(stackSlept);
    EXPECT_TRUE(stackWoken);
    // The field beside the row slept throughout the push, so the step skipped it.
    EXPECT_EQ(ours.bodies[leaver - 10]->getActivationState(), ISLAND_SLEEPING);
}

INSTANTIATE_TEST_SUITE_P(Pairings, SteppedWorldPairing, ::testing::Values(Pairing::Bullet, Pairing::Engine),
                         [](const auto& aInfo) { return aInfo.param == Pairing::Bullet ? "BulletsGroups" : "EngineLayers"; });

// The engine's filter pairs a body that can move with anything its layers let it touch, and
// leaves out the pairs in which neither can: a kinematic body on the floor, or on another one.
TEST(PairFilter, PairsOnlyBodiesOfWhichOneCanMove) {
    using S = Scene<Platform::Physics::SteppedWorld>;
    S scene(Pairing::Engine);
    btRigidBody* floor = scene.bodies[0].get();
    btRigidBody* kinematic = scene.AddKinematic(S::Crate(), btVector3(0, 0.5f, 0));
    btRigidBody* other = scene.AddKinematic(S::Crate(), btVector3(0.5f, 0.5f, 0));
    btRigidBody* crate = scene.Add(S::Crate(), 1, btVector3(0, 1.5f, 0));
    btRigidBody* apart = scene.Add(S::Crate(), 1, btVector3(5, 0.5f, 0));
    // Every pair below overlaps in bounds.
    struct Case {
        btRigidBody* a;
        btRigidBody* b;
        bool paired;
    };
    const Case cases[] = {{kinematic, floor, false}, {kinematic, other, false}, {crate, kinematic, true},
                          {crate, other, true},      {apart, floor, true}};
    btOverlappingPairCache* cache = scene.world.getPairCache();
    for (const Case& c : cases) {
        btVector3 aMin, aMax, bMin, bMax;
        c.a->getAabb(aMin, aMax);
        c.b->getAabb(bMin, bMax);
        ASSERT_TRUE(TestAabbAgainstAabb2(aMin, aMax, bMin, bMax));
        EXPECT_EQ(cache->findPair(c.a->getBroadphaseHandle(), c.b->getBroadphaseHandle()) != nullptr, c.paired)
            << "bodies " << c.a->getWorldArrayIndex() << " and " << c.b->getWorldArrayIndex();
    }
    // Layers still decide first: a body whose group the other's mask leaves out pairs with nothing.
    btRigidBody* masked = scene.Add(S::Crate(), 1, btVector3(8, 0.5f, 0));
    scene.world.removeRigidBody(masked);
    scene.world.addRigidBody(masked, 2, 2);
    EXPECT_EQ(cache->findPair(masked->getBroadphaseHandle(), floor->getBroadphaseHandle()), nullptr);
}

} // namespace
