#include "Platform/Audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

using namespace Platform;

// Needs a sound output; machines without one skip rather than fail.
TEST(OpenAlAudioDevice, PlaysAndStopsAGeneratedClip) {
    std::string error;
    auto audio = OpenAlAudioDevice::Open(error);
    if (!audio) GTEST_SKIP() << "no audio device: " << error;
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
    audio->DestroySource(source);
    EXPECT_FALSE(audio->IsPlaying(source));
}
