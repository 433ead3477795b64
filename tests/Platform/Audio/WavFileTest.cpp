#include "Platform/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace Platform;

namespace {
PcmData Tone(int aChannels, std::size_t aFrames) {
    PcmData pcm;
    pcm.sampleRate = 8000;
    pcm.channels = aChannels;
    for (std::size_t i = 0; i < aFrames * static_cast<std::size_t>(aChannels); ++i)
        pcm.samples.push_back(static_cast<std::int16_t>(static_cast<int>(i * 997 % 65536) - 32768));
    return pcm;
}
} // namespace

TEST(WavFile, RoundTripsSixteenBitPcm) {
    for (const int channels : {1, 2}) {
        const PcmData in = Tone(channels, 4000);
        PcmData out;
        std::string error;
        const auto bytes = WavFile::Encode(in);
        ASSERT_TRUE(WavFile::Decode(bytes, out, error)) << error;
        EXPECT_EQ(out.sampleRate, 8000);
        EXPECT_EQ(out.channels, channels);
        EXPECT_EQ(out.samples, in.samples);
        EXPECT_FLOAT_EQ(out.length(), 0.5f);
    }
}

TEST(WavFile, SavesAndLoadsAFile) {
    const auto path = (std::filesystem::temp_directory_path() / "stubwerk_wav_test.wav").string();
    ASSERT_TRUE(WavFile::Save(path, Tone(1, 100)));
    PcmData out;
    std::string error;
    ASSERT_TRUE(WavFile::Load(path, out, error)) << error;
    EXPECT_EQ(out.frameCount(), 100u);
    std::remove(path.c_str());
}

TEST(WavFile, RefusesMalformedInput) {
    auto good = WavFile::Encode(Tone(1, 10));
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated data", std::vector<std::byte>(good.begin(), good.end() - 4)});
    auto badFormat = good;
    badFormat[20] = std::byte{2}; // ADPCM
    cases.push_back({"compressed", badFormat});
    auto manyChannels = good;
    manyChannels[22] = std::byte{6};
    cases.push_back({"six channels", manyChannels});
    auto hugeChunk = good;
    hugeChunk[16] = std::byte{0xFF};
    hugeChunk[17] = std::byte{0xFF};
    hugeChunk[18] = std::byte{0xFF};
    hugeChunk[19] = std::byte{0x7F};
    cases.push_back({"chunk size past the end", hugeChunk});
    for (const Case& c : cases) {
        PcmData out;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
