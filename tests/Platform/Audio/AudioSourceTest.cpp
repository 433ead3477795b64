/*
 * Plays a half-second silent clip through an audio source and checks when it starts, ends and is
 * heard of by the device. Time moves only as the tests run frames of 1/64 s, or set the clock of a
 * device they install themselves. The source reports whether it is playing, and the null device's
 * list of plays gives start, stop, pitch and volume. With no device installed the fallback one is
 * used, and voices are made per device on first use.
 */
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"

#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
// A power of two, so sums of frames are exact and times can be compared with EXPECT_EQ.
constexpr double kFrame = 1.0 / 64.0;

// The samples are all zero, as the tests care only about length: 0.5 s at 32000 is 16000 samples.
// A fraction of a sample is cut off.
PcmData Silence(float aSeconds, int aRate = 32000) {
    PcmData pcm;
    pcm.sampleRate = aRate;
    pcm.samples.assign(static_cast<std::size_t>(aSeconds * static_cast<float>(aRate)), 0);
    return pcm;
}

class AudioSourceTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        source->setClip(AudioClip::Create("half", Silence(0.5f)));
    }

    // Frames run until the source stops playing (capped, so a voice that never ends fails).
    int FramesPlaying() {
        // The source is asked before each frame, so one that is not playing gives 0 and the result
        // is the number of frames it lasted.
        int frames = 0;
        while (source->isPlaying() && frames < 1000) {
            PlayerLoop::RunFrame(kFrame);
            ++frames;
        }
        return frames;
    }

    NullAudioDevice& device() { return Audio::fallbackDevice(); }

    Ref<GameObject> object;
    Ref<AudioSource> source;
};
} // namespace

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsAtItsPitch) {
    // Nothing installed: the stand-in null device on the engine's unscaled clock plays.
    ASSERT_FALSE(Audio::hasInstalledDevice());
    PlayerLoop::RunFrame(kFrame);
    struct Case {
        float pitch;
        int frames; // 1/64 s frames until the end: length / |pitch|
    };
    // At pitch 2 the 0.5 s clip lasts 0.25 s, which is 16 frames. A negative pitch lasts as long
    // as the positive one.
    for (const Case& c : {Case{1.0f, 32}, Case{2.0f, 16}, Case{0.5f, 64}, Case{-2.0f, 16}}) {
        source->setPitch(c.pitch);
        const double start = Time::unscaledTime();
        source->Play();
        EXPECT_EQ(FramesPlaying(), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(Time::unscaledTime() - start, c.frames * kFrame) << "pitch " << c.pitch;
    }
    ASSERT_EQ(device().Plays().size(), 4u);
    // Entry 1 is the second case, played at pitch 2.
    EXPECT_EQ(device().Plays()[1].pitch, 2.0f);
    EXPECT_EQ(device().Plays()[1].endTime - device().Plays()[1].startTime, 0.25);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndReplayRestartsIt) {
    source->Stop(); // nothing played yet: harmless
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    PlayerLoop::RunFrame(kFrame);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The Stop before the first play never reached the device, so only this one is counted.
    EXPECT_EQ(device().StopCount(), 1u);

    source->Play();
    PlayerLoop::RunFrames(16, kFrame); // half-way through
    source->Play();                    // from the start again: another full 0.5 s
    EXPECT_EQ(FramesPlaying(), 32);
    // Playing again makes a new entry instead of extending the running one, and the entry it cuts
    // off ends after 16 frames, 0.25 s.
    ASSERT_EQ(device().Plays().size(), 3u);
    EXPECT_EQ(device().Plays()[1].stopTime - device().Plays()[1].startTime, 0.25);
}

TEST_F(AudioSourceTest, VolumeIsHeldWithinRangeAndPitchIsReadAtPlay) {
    // Values beyond the range are pulled to the nearer end, 1 or 0, and not refused.
    source->setVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->setVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->setVolume(0.25f);
    source->setPitch(2.0f);
    source->Play();
    source->setPitch(1.0f); // the running clip keeps its rate
    // 16 frames is the length at pitch 2; the later change to 1 would have given 32.
    EXPECT_EQ(FramesPlaying(), 16);
    ASSERT_EQ(device().Plays().size(), 1u);
    EXPECT_EQ(device().Plays()[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, NoClipOrADisabledSourcePlaysNothing) {
    // Playing without a clip is quiet in the log too, while a disabled source gives a warning.
    source->setClip({});
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(logs.empty());

    source->setClip(AudioClip::Create("half", Silence(0.5f)));
    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Messages(LogType::Warning).size(), 1u);
    EXPECT_TRUE(device().Plays().empty());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakePlaysOnActivation) {
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Set while the object is inactive, so it takes effect on the activation that follows.
    source->setPlayOnAwake(true);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // One play by hand and one by activation; the play that was cut off does not resume.
    EXPECT_EQ(device().Plays().size(), 2u);

    // Off by default: a new source stays quiet when its object wakes.
    Ref<GameObject> other = GameObject::Create("Quiet");
    other->SetActive(false);
    Ref<AudioSource> quiet = other->AddComponent<AudioSource>();
    quiet->setClip(source->clip());
    other->SetActive(true);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, AnInstalledDeviceTakesOverAndItsScopeEndsIt) {
    double now = 0.0;
    // The clock reads now by reference, so the test moves time by assigning to it and needs no
    // frames. now is declared first and so outlives the device.
    NullAudioDevice installed{[&now] { return now; }};
    {
        // Takes effect until the end of this block. The device is declared outside, so it is still
        // there when the installation ends and for the checks after it.
        const Audio::Installation installation(installed);
        EXPECT_EQ(&Audio::device(), &installed);
        source->Play(); // voice and clip are made on this device on first use
        EXPECT_TRUE(source->isPlaying());
        // Reaching the end time exactly already counts as finished.
        now = 0.5;
        EXPECT_FALSE(source->isPlaying());
        ASSERT_EQ(installed.Plays().size(), 1u);
        EXPECT_EQ(installed.ClipLength(installed.Plays()[0].clip), 0.5f);
    }
    EXPECT_FALSE(Audio::hasInstalledDevice());
    EXPECT_EQ(&Audio::device(), &Audio::fallbackDevice());
    source->Play(); // remade on the stand-in
    EXPECT_TRUE(source->isPlaying());
    // The play after the block went to the fallback device, and the installed one saw no more.
    EXPECT_EQ(installed.Plays().size(), 1u);
    EXPECT_EQ(device().Plays().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheSourceReleasesItsVoice) {
    source->Play();
    // Kept from while the source still exists, since afterwards the device can be asked about the
    // voice only by its handle.
    const AudioSourceHandle voice = source->deviceSource();
    ASSERT_TRUE(voice);
    Object::DestroyImmediate(*object);
    // The test's own references are dropped too, so nothing here still holds the source or its
    // object.
    source = {};
    object = {};
    EXPECT_FALSE(device().IsPlaying(voice));
    // The voice is gone from the device: playing on it again does nothing.
    device().Play(voice, device().Plays()[0].clip, 1.0f, 1.0f);
    // Only the play from before the destruction is on the list.
    EXPECT_EQ(device().Plays().size(), 1u);
}
