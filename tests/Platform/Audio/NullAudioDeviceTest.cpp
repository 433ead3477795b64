/*
 * Checks the audio device that works out from a clock when each voice ends, instead of waiting for
 * real playback. The fixture holds the time in a variable, so a test sets the time, calls Play or
 * Stop, and then asks IsPlaying or reads the recorded plays without sleeping. One test builds a
 * device without a clock function and steps the engine's own time instead.
 */
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Core/Time.h"

#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
class NullAudioDeviceTest : public TestSupport::StaticsFixture {
protected:
    double now = 0.0;
    // The lambda reads now at each call, so assigning to now moves the device's time at once. It
    // captures this, which ties the device to the fixture's lifetime.
    NullAudioDevice audio{[this] { return now; }};
};
} // namespace

TEST_F(NullAudioDeviceTest, PlaysUntilTheClipEndsAtItsPitch) {
    const AudioClipHandle clip = audio.CreateSilentClip("pop", 0.5f);
    const AudioSourceHandle source = audio.CreateSource();
    struct Case {
        float pitch;
        double stillPlayingAt;
        double endedAt;
    };
    // A play lasts the clip length divided by the size of the pitch: 0.5 / 2 = 0.25 s, and -2
    // gives the same. Each stillPlayingAt is 1/64 s before the end, and these times are exact in
    // binary, so rounding can't blur the edge.
    for (const Case& c : {Case{1.0f, 0.484375, 0.5}, Case{2.0f, 0.234375, 0.25}, Case{0.5f, 0.984375, 1.0},
                          Case{-2.0f, 0.234375, 0.25}}) {
        now = 10.0;
        audio.Play(source, clip, c.pitch, 1.0f);
        EXPECT_TRUE(audio.IsPlaying(source)) << c.pitch;
        now = 10.0 + c.stillPlayingAt;
        EXPECT_TRUE(audio.IsPlaying(source)) << c.pitch;
        // The end is exclusive: at exactly the end time the voice no longer plays.
        now = 10.0 + c.endedAt;
        EXPECT_FALSE(audio.IsPlaying(source)) << c.pitch;
    }
    ASSERT_EQ(audio.Plays().size(), 4u);
    EXPECT_EQ(audio.Plays()[1].pitch, 2.0f);
    EXPECT_EQ(audio.Plays()[1].endTime, 10.25);
}

TEST_F(NullAudioDeviceTest, StopAndReplayCutTheRunningVoice) {
    const AudioClipHandle clip = audio.CreateSilentClip("long", 2.0f);
    const AudioSourceHandle source = audio.CreateSource();
    audio.Play(source, clip, 1.0f, 0.5f);
    now = 0.5;
    audio.Play(source, clip, 1.0f, 0.5f); // restarts from the beginning
    // The replay closes the first record at 0.5, well before its natural end at 2.0.
    EXPECT_EQ(audio.Plays()[0].stopTime, 0.5);
    // 2.25 is past the first play's end at 2.0 but before the second's at 0.5 + 2.0 = 2.5, so only
    // a true restart is still playing.
    now = 2.25;
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.Plays()[1].stopTime, 2.25);
    // Only the explicit Stop is counted, not the cut made by the replay.
    EXPECT_EQ(audio.StopCount(), 1u);
}

TEST_F(NullAudioDeviceTest, UnknownHandlesPlayNothing) {
    const AudioSourceHandle source = audio.CreateSource();
    audio.Play(source, AudioClipHandle{}, 1.0f, 1.0f);
    // The clip is valid here, so the unknown source alone must be enough to refuse the play.
    audio.Play(AudioSourceHandle{42}, audio.CreateSilentClip("x", 1.0f), 1.0f, 1.0f);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_FALSE(audio.IsPlaying(AudioSourceHandle{}));
    audio.DestroySource(source);
    audio.Play(source, audio.CreateSilentClip("y", 1.0f), 1.0f, 1.0f);
    EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(NullAudioDeviceTest, ZeroPitchStillEnds) {
    // Length divided by a pitch of zero would never end. The clip is so short that any effective
    // pitch of 1/256 or more ends it within the second.
    const AudioClipHandle clip = audio.CreateSilentClip("pop", 1.0f / 256.0f);
    const AudioSourceHandle source = audio.CreateSource();
    audio.Play(source, clip, 0.0f, 1.0f);
    now = 1.0;
    EXPECT_FALSE(audio.IsPlaying(source));
}

TEST_F(NullAudioDeviceTest, DefaultClockIsTheEnginesUnscaledTime) {
    NullAudioDevice engineClock;
    const AudioClipHandle clip = engineClock.CreateSilentClip("pop", 0.25f);
    const AudioSourceHandle source = engineClock.CreateSource();
    Time::setTimeScale(0.0f); // a paused game still lets sounds finish
    engineClock.Play(source, clip, 1.0f, 1.0f);
    Time::Internal::BeginFrame(0.125);
    // Half of the 0.25 s has passed here although scaled time stands still; the second frame
    // reaches the end exactly.
    EXPECT_TRUE(engineClock.IsPlaying(source));
    Time::Internal::BeginFrame(0.125);
    EXPECT_FALSE(engineClock.IsPlaying(source));
}

TEST_F(NullAudioDeviceTest, MissingFilesLogAnErrorAndGiveNoClip) {
    EXPECT_FALSE(audio.LoadClip("/nonexistent/pop.wav"));
    ASSERT_EQ(Messages(LogType::Error).size(), 1u);
    EXPECT_NE(Messages(LogType::Error)[0].find("/nonexistent/pop.wav"), std::string::npos);
}
