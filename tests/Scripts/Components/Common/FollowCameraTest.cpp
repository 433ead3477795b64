/*
 * Checks that the follow camera places itself at its target's position plus an offset, turns to
 * face the target, and stays put once the target is destroyed.
 */
#include "Scripts/Components/Common/FollowCamera.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class FollowCameraTest : public TestSupport::StaticsFixture {};

TEST_F(FollowCameraTest, SitsAtTheOffsetAndLooksAtTheTarget) {
    auto creature = GameObject::Create("Creature");
    creature->transform().setPosition({1, 0, 2});
    auto rig = GameObject::Create("Camera")->AddComponent<Zumbrat::FollowCamera>();
    rig->offset = {0, 5, -5};
    rig->target = RefTo(&creature->transform());
    PlayerLoop::RunFrame(0.25);
    // (1, 0, 2) + (0, 5, -5) = (1, 5, -3).
    EXPECT_EQ(rig->transform().position(), Vector3(1, 5, -3));
    // From there the target lies along (0, -5, 5), which normalises to (0, -0.707, 0.707), 45
    // degrees down.
    const Vector3 forward = rig->transform().forward();
    EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);

    Object::DestroyImmediate(*creature);
    PlayerLoop::RunFrame(0.25); // a destroyed target leaves the rig where it was
    EXPECT_EQ(rig->transform().position(), Vector3(1, 5, -3));
}

} // namespace
