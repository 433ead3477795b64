#include "Platform/Audio/OpenAlAudioDevice.h"

#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Platform;

using OpenAlAudioDeviceTest = TestSupport::StaticsFixture;

// OpenAL Soft's silent "null" output stands in for a sound card (unless the caller picked a
// driver), so this runs the real backend on any machine; it skips only if even that fails.
TEST_F(OpenAlAudioDeviceTest, PlaysStopsAndEndsAGeneratedClip) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto opened = OpenAlAudioDevice::Open();
    if (!opened) MACHINE_SKIP() << "no audio device: " << opened.error();
    auto& audio = opened.value();
    PcmData pcm;
    pcm.sampleRate = 22050;
    pcm.samples.assign(22050, 0);
    const AudioClipHandle clip = audio->CreateClip(pcm, "silence");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(audio->ClipLength(clip), 1.0f);
    const AudioSourceHandle source = audio->CreateSource();
    ASSERT_TRUE(source);
    audio->Play(source, clip, 2.0f, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(source));
    audio->Stop(source);
    EXPECT_FALSE(audio->IsPlaying(source));

    // A 0.05 s clip at pitch 2 lasts 0.025 s; the mixer then ends it by itself. It runs on its
    // own thread, which a busy machine may hold back, so wait for the end (ten seconds at most).
    PcmData blip = pcm;
    blip.samples.resize(1102);
    const AudioClipHandle shortClip = audio->CreateClip(blip, "blip");
    audio->Play(source, shortClip, 2.0f, 1.0f);
    for (int i = 0; i < 1000 && audio->IsPlaying(source); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->IsPlaying(source));

    audio->DestroySource(source);
    EXPECT_FALSE(audio->IsPlaying(source));
    audio->Play(source, clip, 1.0f, 1.0f); // destroyed: ignored
    EXPECT_FALSE(audio->IsPlaying(source));
}

TEST_F(OpenAlAudioDeviceTest, RefusesUnsupportedClips) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto opened = OpenAlAudioDevice::Open();
    if (!opened) MACHINE_SKIP() << "no audio device: " << opened.error();
    auto& audio = opened.value();
    PcmData six;
    six.channels = 6;
    six.samples.assign(60, 0);
    EXPECT_FALSE(audio->CreateClip(six, "surround"));
    EXPECT_FALSE(audio->LoadClip("/nonexistent/clip.wav"));
    EXPECT_EQ(Messages(LogType::Error).size(), 2u);
}
