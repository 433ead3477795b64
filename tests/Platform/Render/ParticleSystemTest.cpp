/*
 * Checks the playing state of a particle system and how it spreads to child effects. The tests put
 * systems on plain game objects, step the player loop in quarter seconds and read the state and
 * the stop and clear counters.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class ParticleSystemTest : public TestSupport::StaticsFixture {};

TEST_F(ParticleSystemTest, OneShotPlaysForItsDurationLoopingUntilStopped) {
    auto once = GameObject::Create("Once")->AddComponent<ParticleSystem>();
    once->main.loop = false;
    once->main.duration = 0.5f;
    auto looping = GameObject::Create("Loop")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(once->isPlaying());

    once->Play();
    looping->Play();
    PlayerLoop::RunFrame(0.25);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.25f);
    PlayerLoop::RunFrame(0.25);
    EXPECT_FALSE(once->isPlaying()) << "ends after 0.5 s";
    // With the two frames before, this makes 2.5 s, and the looping effect still ends only at
    // Stop.
    PlayerLoop::RunFrames(8, 0.25);
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(looping->stopCount(), 1u);
}

TEST_F(ParticleSystemTest, ChildrenFollowAndDeactivationStopsAndClears) {
    auto root = GameObject::Create("Effect");
    auto parent = root->AddComponent<ParticleSystem>();
    auto childObject = GameObject::Create("Sparks");
    childObject->transform().SetParent(&root->transform());
    auto child = childObject->AddComponent<ParticleSystem>();

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // False leaves the children out, so the child's count stays at 0 and the 1 seen later comes
    // from the deactivation alone.
    parent->Clear(false);
    EXPECT_EQ(parent->clearCount(), 1u);
    EXPECT_EQ(child->clearCount(), 0u);

    root->SetActive(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->clearCount(), 1u);
}

} // namespace
