// The boss's own parts: its panic run along its way points, the animator's jump event reaching
// the fight through the invoker, and the shoot point pick.
#include "Scripts/Components/Boss/AnimationInvocker.h"
#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/Boss/BossAnimator.h"
#include "Scripts/Components/Player/ShootComponent.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Platform::GameObject;
using Platform::Ref;
using Platform::Vector3;

namespace {

class BossTest : public TestSupport::StaticsFixture {
protected:
    Ref<Zumbrat::Boss> MakeBoss(const std::vector<Vector3>& aPoints) {
        const Ref<GameObject> arena = GameObject::Create("Arena");
        const Ref<GameObject> object = GameObject::Create("Boss");
        object->transform().SetParent(&arena->transform(), false);
        const Ref<Zumbrat::Boss> boss = object->AddComponent<Zumbrat::Boss>();
        for (const Vector3& p : aPoints) {
            const Ref<GameObject> point = GameObject::Create("Way Point");
            point->transform().SetParent(&arena->transform(), false);
            point->transform().setLocalPosition(p);
            boss->Points.push_back(Platform::RefTo(point->transform()));
        }
        return boss;
    }
    static bool Finite(const Vector3& aV) { return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z); }
};

TEST_F(BossTest, ThePanicRunTakesEachLegAtItsSpeedAndStopsAfterTheLastPoint) {
    const Ref<Zumbrat::Boss> boss = MakeBoss({{0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    boss->BossPanick();
    ASSERT_TRUE(boss->CanMove());
    EXPECT_FLOAT_EQ(boss->MoveToPointDuration(), 0.5f); // 10 units at 20 per second
    const float dt = 1.0f / 16.0f;
    // Each step places the boss by the time before it advances the timer.
    for (int i = 0; i < 4; ++i) boss->MoveStep(dt);
    EXPECT_NEAR(boss->transform().localPosition().z, 3.75f, 1e-5f);
    for (int i = 0; i < 4; ++i) boss->MoveStep(dt);
    // The leg's time is up: the next leg starts where the boss stands, timed by its length.
    ASSERT_EQ(boss->PointsIndex(), 1);
    const Vector3 from = boss->transform().localPosition();
    EXPECT_FLOAT_EQ(boss->MoveToPointDuration(), glm::distance(from, Vector3(10, 0, 10)) / 20.0f);
    int steps = 0;
    while (boss->CanMove() && steps < 100) {
        boss->MoveStep(dt);
        ++steps;
    }
    EXPECT_FALSE(boss->CanMove());
    EXPECT_EQ(boss->PointsIndex(), 3);
    // It stops within one step's way of the last point.
    EXPECT_LT(glm::distance(boss->transform().localPosition(), Vector3(10, 0, 0)), 20.0f * dt + 1e-4f);
}

TEST_F(BossTest, AZeroLengthLegGivesNoNaNAndTheRunGoesOn) {
    // The first way point is where the boss stands.
    const Ref<Zumbrat::Boss> boss = MakeBoss({{0, 0, 0}, {0, 0, 5}});
    boss->BossPanick();
    EXPECT_EQ(boss->MoveToPointDuration(), 0.0f);
    for (int i = 0; i < 20 && boss->CanMove(); ++i) {
        boss->MoveStep(1.0f / 16.0f);
        ASSERT_TRUE(Finite(boss->transform().localPosition())) << "step " << i;
        const auto q = boss->transform().localRotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << "step " << i;
    }
    EXPECT_FALSE(boss->CanMove());
    EXPECT_EQ(boss->PointsIndex(), 2);
    EXPECT_LE(5.0f - boss->transform().localPosition().z, 20.0f / 16.0f + 1e-4f);
}

TEST_F(BossTest, ABossWithoutWayPointsDoesNotRun) {
    const Ref<Zumbrat::Boss> boss = MakeBoss({});
    boss->BossPanick();
    EXPECT_FALSE(boss->CanMove());
    EXPECT_EQ(boss->PanicRuns(), 1);
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

TEST_F(BossTest, TheAnimatorsTakeOffEventReachesTheBossAnimatorsJumpEvent) {
    const Ref<GameObject> model = GameObject::Create("Model");
    const auto animator = model->AddComponent<Platform::Animator>();
    const auto invoker = model->AddComponent<Zumbrat::AnimationInvocker>();
    const auto bossAnimator = model->AddComponent<Zumbrat::BossAnimator>();
    bossAnimator->Animator = animator;
    bossAnimator->AnimationInvocker = invoker;
    // Fields are set after creation here, as a test does: listen again.
    bossAnimator->setEnabled(false);
    bossAnimator->setEnabled(true);
    int jumps = 0;
    bossAnimator->OnJumpEvent.Add([&jumps] { ++jumps; });
    animator->FireEvent("Jump");
    animator->FireEvent("Land"); // not the invoker's method
    EXPECT_EQ(jumps, 1);
    bossAnimator->setEnabled(false);
    animator->FireEvent("Jump");
    EXPECT_EQ(jumps, 1) << "not listening while disabled";
}

TEST_F(BossTest, GetShootPointReturnsACopyAtTheShootPoint) {
    const Ref<GameObject> creature = GameObject::Create("Creature");
    const Ref<GameObject> point = GameObject::Create("Shoot Point");
    point->transform().SetParent(&creature->transform(), false);
    point->transform().setLocalPosition({0, 1, 2});
    creature->transform().setPosition({5, 0, 0});
    const auto shoot = creature->AddComponent<Zumbrat::ShootComponent>();
    shoot->ShootPoint = Platform::RefTo(point->transform());
    // An empty list gives an all-zero entry.
    FenwoldGames::ShootPointData s = shoot->GetShootPoint();
    EXPECT_EQ(s.Position, Vector3(5, 1, 2));
    EXPECT_EQ(s.XOffset, 0.0f);
    EXPECT_EQ(s.YOffset, 0.0f);
    shoot->ShootDatas = {{Vector3(0.0f), 1.5f, -2.0f}};
    s = shoot->GetShootPoint();
    EXPECT_EQ(s.YOffset, 1.5f);
    EXPECT_EQ(s.XOffset, -2.0f);
    EXPECT_EQ(shoot->ShootDatas[0].Position, Vector3(0.0f)) << "the list is not written";
}

} // namespace
