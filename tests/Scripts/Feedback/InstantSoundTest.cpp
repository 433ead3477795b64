/*
 * Checks the two ways a sound component plays its clips. PlayAtWaitCancel plays as the component's
 * own sound, which IsPlaying, Stop and IsStopped follow. Play with a position, PlayRandomSound and
 * PlayAt hand the clip to the shared SoundManager instead, so those tests first create a manager
 * with its sources. Random picks and pitches are made predictable by a scripted random source, and
 * plays are counted on the null audio device.
 */
#include "FeedbackFixture.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Context.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace FeedbackTest;
using Platform::Ref;

namespace {

class InstantSoundTest : public FeedbackFixture {};

TEST_F(InstantSoundTest, InTurnPlayingStartsAtAValidStartIndexElseAtTheFirstClip) {
    struct Case {
        int start;
        int expected;
    };
    // With three clips the valid indexes are 0 to 2. Both -1 and 3, just outside the range, fall
    // back to 0.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{3, 0}}) {
        const SoundObject s = MakeSound({Clip(0.1f), Clip(0.1f), Clip(0.1f)}, c.start, false);
        EXPECT_EQ(s.sound->SoundIndex(), c.expected) << "startSoundIndex " << c.start;
    }
}

TEST_F(InstantSoundTest, PositionalPlaysInTurnCycleThroughTheClipsAndMoveTheObject) {
    const auto manager = Platform::GameObject::Create("Manager");
    const auto source = manager->AddComponent<Platform::AudioSource>();
    manager->AddComponent<Zumbrat::SoundManager>()->AudioSources = {source};
    const std::vector<Ref<Platform::AudioClip>> clips{Clip(0.01f, "a"), Clip(0.01f, "b"), Clip(0.01f, "c")};
    const SoundObject s = MakeSound(clips, 0, false);
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        s.sound->Play({1.0f * static_cast<float>(i), 0.0f, 0.0f});
        played.push_back(source->clip()->name());
        // The manager has a single source. Left playing, it would be busy and the next clip would
        // be dropped.
        source->Stop();
    }
    // Five plays over three clips: after "c" the index wraps round to "a".
    EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    // The object stays where the last play put it, at i = 4.
    EXPECT_EQ(s.object->transform().position(), Platform::Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(InstantSoundTest, RandomPlaysReachBothEndsOfTheClipList) {
    const auto manager = Platform::GameObject::Create("Manager");
    const auto source = manager->AddComponent<Platform::AudioSource>();
    manager->AddComponent<Zumbrat::SoundManager>()->AudioSources = {source};
    const SoundObject s = MakeSound({Clip(0.01f, "first"), Clip(0.01f, "middle"), Clip(0.01f, "last")});
    // The two ends of the random range. 0.0 must pick index 0, and 0.9999 over three clips comes
    // to 2.9997, which must pick index 2 and not run past the list.
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{0.0f, 0.9999f}));
    s.sound->PlayRandomSound();
    EXPECT_EQ(source->clip()->name(), "first");
    source->Stop();
    s.sound->PlayRandomSound();
    EXPECT_EQ(source->clip()->name(), "last");
}

TEST_F(InstantSoundTest, PlayAtWaitCancelIsGatedBySoundIndexAndAPlayInProgress) {
    struct Case {
        const char* name;
        bool soundOn;
        int index;
        bool playingBefore;
        bool plays;
    };
    const Case cases[] = {
        {"sound off", false, 0, false, false},
        {"index -1", true, -1, false, false},
        {"index = Count", true, 2, false, false},
        {"valid index", true, 1, false, true},
        {"second call while playing, other index", true, 0, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh context, so recorded plays and settings do not carry over
        // from the one before.
        Platform::Context::Current().Reset();
        const SoundObject s = MakeSound({Clip(0.5f), Clip(0.5f)});
        // Started before the sound switch is set and before the plays are counted, so only the
        // call under test adds to the difference.
        if (c.playingBefore) s.sound->PlayAtWaitCancel(1);
        const std::size_t playsBefore = Device().Plays().size();
        SetSound(c.soundOn);
        s.sound->PlayAtWaitCancel(c.index);
        EXPECT_EQ(Device().Plays().size() - playsBefore, c.plays ? 1u : 0u) << c.name;
        // A refused call must not interrupt the sound that was already running.
        EXPECT_EQ(s.sound->IsPlaying(), c.plays || c.playingBefore) << c.name;
    }
}

TEST_F(InstantSoundTest, AfterStopTheNextPlayAtWaitCancelPlaysWithAPitchInsideTheRandomRange) {
    const SoundObject s = MakeSound({Clip(0.5f)}, 0, true, 0.15f);
    // The samples 0 and 1 reach both limits of the pitch range: 1 - 0.15 = 0.85 and 1 + 0.15 =
    // 1.15.
    Platform::Random::SetSource(std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{0.0f, 1.0f}));
    s.sound->PlayAtWaitCancel(0);
    EXPECT_FLOAT_EQ(Device().Plays().back().pitch, 0.85f);
    s.sound->Stop();
    EXPECT_TRUE(s.sound->IsStopped());
    EXPECT_EQ(s.sound->Duration(), 0.0f);
    // The same index plays again only because Stop ended the first play. The 0.5 s clip would
    // otherwise still block it.
    s.sound->PlayAtWaitCancel(0);
    EXPECT_EQ(Device().Plays().size(), 2u);
    EXPECT_FLOAT_EQ(Device().Plays().back().pitch, 1.15f);
}

TEST_F(InstantSoundTest, AnEmptyClipIsNamedInAWarningAndPlaysNothing) {
    // The list has one entry and that entry is null, so index 0 is in range and only the missing
    // clip can prevent the play.
    const SoundObject s = MakeSound({Ref<Platform::AudioClip>{}}, 0, true, 0.0f, "Eat Sound");
    s.sound->PlayAtWaitCancel(0);
    s.sound->PlayAt(0);
    EXPECT_TRUE(Device().Plays().empty());
    EXPECT_FALSE(s.sound->IsPlaying());
    const std::vector<std::string> warnings = Messages(Platform::LogType::Warning);
    // One warning in total, although two plays were tried.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Some sounds in the sound prefab `Eat Sound` is not defined!"), std::string::npos);
}

TEST_F(InstantSoundTest, PlayAtOutsideTheClipListIsLoggedAndSkipped) {
    const auto manager = Platform::GameObject::Create("Manager");
    const auto source = manager->AddComponent<Platform::AudioSource>();
    manager->AddComponent<Zumbrat::SoundManager>()->AudioSources = {source};
    const SoundObject s = MakeSound({Clip(0.1f), Clip(0.1f)}, 0, true, 0.0f, "Creature Sound");
    // One index past the end and one below zero. Each is logged separately, hence two warnings.
    s.sound->PlayAt(5);
    s.sound->PlayAt(-1);
    EXPECT_TRUE(Device().Plays().empty());
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 2u);
    // A valid index does play, which shows that the earlier silence came from the index and not
    // from the setup.
    s.sound->PlayAt(1);
    EXPECT_EQ(Device().Plays().size(), 1u);
    EXPECT_FALSE(s.sound->IsPlaying()) << "a shared play is not the component's own";
    s.sound->Stop();
    EXPECT_FALSE(s.sound->IsStopped()) << "Stop after PlayAt does nothing";
}

TEST_F(InstantSoundTest, TheSharedPlayerUsesTheFirstIdleSourceAndDropsAClipWhenAllAreBusy) {
    const auto manager = Platform::GameObject::Create("Manager");
    const auto first = manager->AddComponent<Platform::AudioSource>();
    const auto second = manager->AddComponent<Platform::AudioSource>();
    const auto player = manager->AddComponent<Zumbrat::SoundManager>();
    player->AudioSources = {first, second};
    EXPECT_EQ(Zumbrat::SoundManager::Instance(), player);
    const auto a = Clip(1.0f, "a");
    const auto b = Clip(1.0f, "b");
    const auto c = Clip(1.0f, "c");
    player->Play(a);
    player->Play(b);
    // Both sources are busy with one-second clips. The third clip is neither queued nor allowed to
    // cut off another, so the device records two plays.
    player->Play(c);
    EXPECT_EQ(first->clip(), a);
    EXPECT_EQ(second->clip(), b);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(Device().Plays().size(), 2u);
    // Destroys at once, without waiting for a frame. The local player handle still exists here, so
    // Instance must notice the destruction itself.
    Platform::Object::DestroyImmediate(*manager);
    EXPECT_FALSE(Zumbrat::SoundManager::Instance()) << "the handle reads as none once the manager is gone";
}

} // namespace
