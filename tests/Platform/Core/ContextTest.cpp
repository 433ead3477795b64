/*
 * Checks the container that holds one state object per type, made on first use, and that the
 * engine's facades keep their state in it. A new context becomes the current one, and ending it
 * hands that place back to the one around it. The first tests follow construction and destruction
 * through a log that small slot types write to. The later ones go through Time, GameObject, Tweens
 * and audio, and check that a reset frees what they held and starts them afresh.
 */
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/ContextField.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Run.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::Context;

// Slot types that write their life into a shared log.
std::vector<std::string>* gLog = nullptr;

// The slot types write through gLog without a null check, so a context that holds them must end
// before TearDown clears it. Contexts local to a test body do.
struct First {
    First() { gLog->push_back("+First"); }
    ~First() { gLog->push_back("-First"); }
    int value = 1;
};
struct Second {
    Second() { gLog->push_back("+Second"); }
    ~Second() { gLog->push_back("-Second"); }
};
// Asks for First while it is made: First must outlive it.
struct NeedsFirst {
    // Get finishes First before this constructor writes its line, so First counts as the older
    // slot although NeedsFirst was asked for earlier. Slots end newest first, which makes First
    // the last to go.
    NeedsFirst() { Context::Current().Get<First>(); gLog->push_back("+NeedsFirst"); }
    ~NeedsFirst() { gLog->push_back("-NeedsFirst"); }
};
// Reaches for Second from its destructor, after Second is gone.
struct UsesSecondAtItsEnd {
    ~UsesSecondAtItsEnd() {
        // Second has already ended by now, so this Get makes a new one in a context that is being
        // emptied.
        Context::Current().Get<Second>();
        gLog->push_back("-UsesSecondAtItsEnd");
    }
};

// Asks for itself while it is made: a programming error.
struct AsksForItself {
    // Without a guard in Get this would call itself until the stack ran out.
    AsksForItself() { Context::Current().Get<AsksForItself>(); }
};

// Owns the log and points the global at it for one test, so lines never carry over from one test
// to the next.
class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(ContextTest, SlotsAreMadeOnFirstUseAndEndNewestFirst) {
    {
        Context context;
        First& first = context.Get<First>();
        EXPECT_EQ(&context.Get<First>(), &first); // one per context
        first.value = 7;
        context.Get<Second>();
        EXPECT_EQ(context.size(), 2u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"+First", "+Second", "-Second", "-First"}));
}

TEST_F(ContextTest, WhatAStateNeedsWhileItIsMadeOutlivesIt) {
    {
        Context context;
        context.Get<NeedsFirst>();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"+First", "+NeedsFirst", "-NeedsFirst", "-First"}));
}

TEST_F(ContextTest, AStateAskedForDuringTheEndIsMadeAfreshAndEndedToo) {
    Context context;
    // Made before Second so that it ends after Second. Its construction writes nothing, which is
    // why the expected log begins with Second.
    context.Get<UsesSecondAtItsEnd>();
    context.Get<Second>();
    context.Reset();
    // Reset ends Second, then the older slot, whose destructor makes Second again before writing
    // its own line. That late Second must be ended as well, so Reset has to go on until no slot is
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"+Second", "-Second", "+Second", "-UsesSecondAtItsEnd", "-Second"}));
    EXPECT_EQ(context.size(), 0u);
    EXPECT_EQ(context.Find<Second>(), nullptr);
}

TEST_F(ContextTest, FindNeverMakes) {
    Context context;
    EXPECT_EQ(context.Find<First>(), nullptr);
    EXPECT_EQ(Context::FindInCurrent<First>(), nullptr);
    First& first = context.Get<First>();
    EXPECT_EQ(context.Find<First>(), &first);
    EXPECT_EQ(Context::FindInCurrent<First>(), &first);
    // A single line shows that the lookups before Get made nothing.
    EXPECT_TRUE(log == std::vector<std::string>{"+First"});
}

TEST_F(ContextTest, ContextsNestAndTheOuterOneKeepsItsState) {
    Context outer;
    // Goes to outer, the current context at this point. The write of 2.0 further down lands in
    // inner and is lost with it.
    Platform::Time::setTimeScale(0.5f);
    {
        Context inner;
        EXPECT_EQ(&Context::Current(), &inner);
        EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f); // a fresh state
        Platform::Time::setTimeScale(2.0f);
    }
    EXPECT_EQ(&Context::Current(), &outer);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.5f);
}

TEST_F(ContextTest, AStateThatAsksForItselfWhileItIsMadeStopsTheProgram) {
    Context context;
    // The death test runs the statement in a child process, so this process never sees the
    // half-made slot. The text is matched against what the child writes to stderr.
    EXPECT_DEATH(context.Get<AsksForItself>(), "asked for itself while it was being made");
}

TEST_F(ContextTest, AContextEndedOutOfTurnLeavesTheOthersLinked) {
    Context outer;
    auto middle = std::make_unique<Context>();
    {
        Context inner;
        // Takes a context out of the middle of the chain. Inner must now lead to outer, or ending
        // it would make a destroyed context current.
        middle.reset(); // inner stays current
        EXPECT_EQ(&Context::Current(), &inner);
    }
    EXPECT_EQ(&Context::Current(), &outer); // not the ended middle one
}

struct Settings {
    int level = 3;
};
// The field holds no value of its own. The member pointer in its type names both the slot type and
// the member, so each read or write looks up Settings in the current context. That is why a
// constexpr object can be assigned to.
struct SettingsFacade {
    static constexpr Platform::ContextField<&Settings::level> level{};
};

TEST_F(ContextTest, AFieldReadsAndWritesTheCurrentContextsValue) {
    Context outer;
    SettingsFacade::level = 5;
    {
        Context inner;
        // Inner makes its own Settings, so this reads the default 3 and not outer's 5.
        EXPECT_EQ(SettingsFacade::level, 3);
        SettingsFacade::level = 9;
        EXPECT_EQ(inner.Get<Settings>().level, 9);
    }
    EXPECT_EQ(SettingsFacade::level, 5);
}

TEST_F(ContextTest, ObjectIdsNeverRepeatAcrossContexts) {
    std::int64_t firstId = 0;
    {
        Context context;
        // Only the number leaves the block. The object ends with its context, so the second one
        // could repeat the id if counting started again in each context.
        firstId = Platform::GameObject::Create("A")->GetInstanceID();
    }
    Context context;
    EXPECT_NE(Platform::GameObject::Create("A")->GetInstanceID(), firstId);
}

// --- The facades' state ends with the context -------------------------------------------------

class Waiter : public Platform::Behaviour {
public:
    void Start() override { StartRun(WaitForever()); }

private:
    Platform::Run WaitForever() {
        // Suspends again on each resume and never finishes, so the run is still waiting inside its
        // component when the context ends.
        for (;;) co_await Platform::NextFrame{};
    }
};

class ContextEndTest : public TestSupport::StaticsFixture {};

TEST_F(ContextEndTest, TimeStartsAgainAfterAReset) {
    Platform::Time::setTimeScale(0.5f);
    Platform::Time::Internal::BeginFrame(1.0); // a stall: capped at 1/3 s
    EXPECT_FLOAT_EQ(Platform::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_EQ(Platform::Time::frameCount(), 1);
    Platform::Time::Internal::SetInFixedStep(true);
    // Inside a fixed step the delta is the fixed step length, and the time scale of 0.5 doesn't
    // halve it.
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), 0.02f);
    Platform::Time::Internal::SetInFixedStep(false);
    ResetContext();
    EXPECT_EQ(Platform::Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
}

TEST_F(ContextEndTest, EndingTheContextFreesEverySceneObjectAndWhatTheyHold) {
    // Weak pointers watch the objects without owning them. The owning handles all live in the
    // block below, so after it only the engine can keep anything alive.
    std::weak_ptr<Platform::Object> body;
    std::weak_ptr<Platform::Object> speaker;
    std::weak_ptr<Platform::Object> waiter;
    std::weak_ptr<Platform::Object> clip;
    {
        auto box = Platform::GameObject::Create("Box");
        box->AddComponent<Platform::BoxCollider>();
        box->AddComponent<Platform::Rigidbody>();
        body = box.Owner();
        auto sound = Platform::GameObject::Create("Speaker");
        auto source = sound->AddComponent<Platform::AudioSource>();
        Platform::PcmData pcm;
        pcm.samples.assign(44100, 0);
        auto made = Platform::AudioClip::Create("tone", pcm);
        clip = made.Owner();
        source->setClip(made);
        source->Play();
        speaker = sound.Owner();
        waiter = Platform::GameObject::Create("Waiter")->AddComponent<Waiter>().Owner();
        // A tween whose callback holds its own handle: a cycle only the end of the context breaks.
        auto self = std::make_shared<Platform::Tween>();
        *self = Platform::Tweens::DelayedCall(100.0f, [self] { self->Kill(); });
        Platform::PlayerLoop::RunFrame(0.1); // steps the world, starts the run, moves the tween
        EXPECT_TRUE(source->isPlaying());
        // The call is due after 100 s and only 0.1 s has passed, so the tween and its cycle still
        // exist when the reset comes.
        EXPECT_EQ(Platform::Tweens::ActiveCount(), 1);
    }
    // Without this check the test would also pass if the objects had died at the end of the block,
    // before any reset.
    ASSERT_FALSE(body.expired()); // the scene holds them
    ResetContext();
    EXPECT_TRUE(body.expired());
    EXPECT_TRUE(speaker.expired());
    EXPECT_TRUE(waiter.expired());
    // The clip is no scene object; it goes once the audio source that holds it is gone.
    EXPECT_TRUE(clip.expired());
    // And the next use starts from nothing.
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0);
    EXPECT_EQ(Platform::Time::frameCount(), 0);
    // A device that outlived the reset would still list the plays made on it.
    EXPECT_TRUE(Platform::Audio::fallbackDevice().Plays().empty());
}

} // namespace
