/*
 * Plays one-shot sounds and particle effects on hand-built objects and checks when they are
 * stopped and handed back. An object is registered either through its poolable's ExtractedFromPool
 * or directly with KivEngine::AddEntity, then started, and Frame counts it down. Registration has
 * to come before the first Frame, since the systems walk the nodes that are registered. The steps
 * are mostly binary fractions such as 0.125 and 0.25, so the remaining durations come out without
 * rounding drift.
 */
#include "FeedbackFixture.h"

#include "Scripts/Systems/InstantEffectSystem.h"
#include "Scripts/Systems/InstantSoundSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Pools/KivPoolContainer.h"
#include "Platform/Loop/PlayerLoop.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FeedbackTest;
using Hivekit::Core::KivEngine;

namespace {

class LifetimeTest : public FeedbackFixture {
protected:
    // The base fixture goes first. Both systems are kept as members because Frame executes them by
    // hand.
    void SetUp() override {
        FeedbackFixture::SetUp();
        sounds = KivEngine::Add<Zumbrat::InstantSoundSystem>(100);
        effects = KivEngine::Add<Zumbrat::InstantEffectSystem>(99);
    }
    // One frame of aDelta scaled seconds (at most a third of a second: the loop caps a frame), then one walk of both lifetime systems.
    void Frame(double aDelta) {
        // The loop has to advance the time first, as the two walks after it count with this
        // frame's delta.
        Platform::PlayerLoop::RunFrame(aDelta);
        sounds->Execute();
        effects->Execute();
    }
    std::shared_ptr<Zumbrat::InstantSoundSystem> sounds;
    std::shared_ptr<Zumbrat::InstantEffectSystem> effects;
};

TEST_F(LifetimeTest, TakingACopyFromItsPoolRegistersItAndReturningItUnregistersIt) {
    const SoundObject s = MakeSound({Clip(0.25f)});
    EXPECT_EQ(sounds->Nodes()->Count(), 0);
    // The pool callbacks are called directly, so no real pool is needed to show that they alone
    // change the node count.
    s.poolable->ExtractedFromPool();
    EXPECT_EQ(sounds->Nodes()->Count(), 1);
    s.poolable->ReturnedToPool();
    EXPECT_EQ(sounds->Nodes()->Count(), 0);
    EXPECT_FALSE(s.object->activeSelf());
}

TEST_F(LifetimeTest, ARegisteredSoundIsCountedDownStoppedAndReturnedInTheSameFrame) {
    const SoundObject s = MakeSound({Clip(0.25f)});
    KivEngine::AddEntity(s.entity);
    s.sound->PlayAtWaitCancel(0);
    Frame(0.125);
    EXPECT_TRUE(s.sound->IsPlaying());
    EXPECT_FLOAT_EQ(s.sound->Duration(), 0.125f);
    // The second step takes the remaining 0.125 s to 0, and the same walk both stops the sound and
    // returns it.
    Frame(0.125);
    EXPECT_FALSE(s.sound->IsPlaying());
    EXPECT_FALSE(s.sound->IsStopped()) << "cleared by the return";
    // Not from a pool: the return only warns, and the object stays active for its next play.
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_FALSE(Messages(Platform::LogType::Warning).empty());
    s.sound->PlayAtWaitCancel(0);
    EXPECT_TRUE(s.sound->IsPlaying()) << "the eat sound plays again after its clip ran out";
}

TEST_F(LifetimeTest, ACallersStopIsReturnedOnTheNextFrameAndSharedPlaysAreNeverCounted) {
    const SoundObject s = MakeSound({Clip(1.0f)});
    KivEngine::AddEntity(s.entity);
    s.sound->PlayAt(0);
    // The loop's cap shortens this step to a third of a second, still enough to show in the
    // duration if the play were counted.
    Frame(0.5);
    EXPECT_FLOAT_EQ(s.sound->Duration(), 1.0f) << "PlayAt sets the duration but is never counted";
    s.sound->PlayAtWaitCancel(0);
    // Stopped with almost the whole second left, so the return on the next frame follows from the
    // stop and not from the clip's end.
    s.sound->Stop();
    EXPECT_TRUE(s.sound->IsStopped());
    Frame(0.01);
    EXPECT_FALSE(s.sound->IsStopped());
}

TEST_F(LifetimeTest, AnEffectRunsForItsDurationPlusExtraAndAReplayWhilePlayingOnlyMovesIt) {
    const auto object = Platform::GameObject::Create("Effect");
    // Kept inactive while it is assembled, so both durations are in place before it is activated.
    object->SetActive(false);
    const auto particles = object->AddComponent<Platform::ParticleSystem>();
    particles->main.duration = 0.5f;
    particles->main.loop = false;
    const auto poolable = object->AddComponent<Hivekit::Pools::KivPoolable>();
    const auto effect = object->AddComponent<Zumbrat::InstantEffect>();
    effect->extraDuration = 0.25f;
    object->SetActive(true);
    poolable->ExtractedFromPool();
    effect->Play({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(effect->Duration(), 0.75f);
    EXPECT_EQ(particles->playCount(), 1u);
    // Two steps, because the cap would cut a single 0.5: 0.75 - 0.25 - 0.25 leaves 0.25.
    Frame(0.25);
    Frame(0.25);
    effect->Play({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(object->transform().position(), Platform::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(effect->Duration(), 0.25f) << "its time is not renewed";
    EXPECT_EQ(particles->playCount(), 1u);
    Frame(0.25);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(particles->stopCount(), 1u);
    EXPECT_FALSE(effect->IsStopped()) << "handed back in the frame it stopped";
}

} // namespace
