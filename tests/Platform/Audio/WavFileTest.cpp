/*
 * Checks that WAV bytes decode to signed 16-bit samples and that broken input is refused with a
 * reason. Generated tones go through Encode and Decode in memory, and once through a temporary
 * file. Other tests damage encoded bytes at fixed header offsets, or build a whole file by hand
 * for layouts such as 24-bit, float and companded samples. Decode returns either the samples or an
 * error text, so the result is tested before the samples are read.
 */
#include "Platform/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <utility>
#include <filesystem>

using namespace Platform;

namespace {
// Fills aFrames frames of interleaved samples that climb by 997 and wrap at 65536, which covers
// the 16-bit range from -32768 upward. Sample 0 is -32768, sample 1 is -31771, and sample 66 has
// wrapped to -32502. Neighbours differ, so swapped channels or shifted samples would show.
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
        const auto bytes = WavFile::Encode(in);
        const Result<PcmData> out = WavFile::Decode(bytes);
        ASSERT_TRUE(out) << out.error();
        EXPECT_EQ(out->sampleRate, 8000);
        EXPECT_EQ(out->channels, channels);
        EXPECT_EQ(out->samples, in.samples);
        // The length counts frames, not samples: 4000 / 8000 = 0.5 s for mono and stereo alike.
        EXPECT_FLOAT_EQ(out->length(), 0.5f);
    }
}

TEST(WavFile, SavesAndLoadsAFile) {
    const auto path = (std::filesystem::temp_directory_path() / "stubwerk_wav_test.wav").string();
    ASSERT_TRUE(WavFile::Save(path, Tone(1, 100)));
    const Result<PcmData> out = WavFile::Load(path);
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(out->frameCount(), 100u);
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
    // Ten mono frames take 20 bytes; the data chunk still claims them all while only 16 remain.
    cases.push_back({"truncated data", std::vector<std::byte>(good.begin(), good.end() - 4)});
    // The edits below rely on the fmt chunk coming first: bytes 16 to 19 hold its size, 20 and 21
    // the format tag, 22 and 23 the channel count, each with the low byte first.
    auto badFormat = good;
    badFormat[20] = std::byte{2}; // ADPCM
    cases.push_back({"compressed", badFormat});
    auto manyChannels = good;
    manyChannels[22] = std::byte{6};
    cases.push_back({"six channels", manyChannels});
    auto hugeChunk = good;
    // These four bytes spell 0x7FFFFFFF, the largest signed 32-bit value, so a reader that added
    // it to a position in an int would overflow instead of seeing the end of the input.
    hugeChunk[16] = std::byte{0xFF};
    hugeChunk[17] = std::byte{0xFF};
    hugeChunk[18] = std::byte{0xFF};
    hugeChunk[19] = std::byte{0x7F};
    cases.push_back({"chunk size past the end", hugeChunk});
    for (const Case& c : cases) {
        const Result<PcmData> out = WavFile::Decode(c.bytes);
        EXPECT_FALSE(out) << c.name;
        EXPECT_FALSE(out.error().empty()) << c.name;
    }
}

namespace {
// A mono file at 8000 Hz of aFormat (1 PCM, 3 float) and aBits holding aSamples' bytes.
std::vector<std::byte> Wav(int aFormat, int aBits, const std::vector<std::uint8_t>& aSamples) {
    std::vector<std::uint8_t> b;
    // Appends the low aBytes bytes of aValue, lowest first, whatever the host's byte order:
    // put(8000, 4) gives 40 1F 00 00 in hex.
    const auto put = [&](std::uint32_t aValue, int aBytes) {
        for (int i = 0; i < aBytes; ++i) b.push_back(static_cast<std::uint8_t>(aValue >> (8 * i)));
    };
    // Copies exactly four characters and leaves out the terminating zero.
    const auto tag = [&](const char* aTag) { b.insert(b.end(), aTag, aTag + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    put(static_cast<std::uint32_t>(36 + aSamples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(aFormat), 2);
    put(1, 2);
    put(8000, 4);
    // Bytes per second, then bytes per frame. With one channel, 24-bit samples give 24000 and 3.
    put(static_cast<std::uint32_t>(8000 * aBits / 8), 4);
    put(static_cast<std::uint32_t>(aBits / 8), 2);
    put(static_cast<std::uint32_t>(aBits), 2);
    tag("data");
    put(static_cast<std::uint32_t>(aSamples.size()), 4);
    b.insert(b.end(), aSamples.begin(), aSamples.end());
    std::vector<std::byte> out(b.size());
    std::memcpy(out.data(), b.data(), b.size());
    return out;
}

// Copies the floats as they lie in memory, so the bytes match the file's order on a little-endian
// host.
std::vector<std::uint8_t> Floats(std::initializer_list<float> aValues) {
    std::vector<std::uint8_t> out(aValues.size() * sizeof(float));
    std::memcpy(out.data(), aValues.begin(), out.size());
    return out;
}
} // namespace

TEST(WavFile, DecodesEverySampleLayoutToSixteenBits) {
    struct Row {
        const char* name;
        std::vector<std::byte> bytes;
        std::vector<std::int16_t> samples;
    };
    // Unsigned 8-bit is centred on 128, so 0xFF becomes 127 * 256 = 32512. Wider integers keep
    // their top 16 bits: 0x123456 becomes 0x1234. Floats are clamped to -1..1 and scaled by 32767,
    // so -2 gives -32767 and 0.5 gives 16383.5, rounded to 16384; NaN becomes 0.
    const std::vector<Row> rows = {
        {"Unsigned8", Wav(1, 8, {0x00, 0x80, 0xFF}), {-32768, 0, 32512}},
        {"Signed24TopBits", Wav(1, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x56, 0x34, 0x12}), {-32768, 32767, 0x1234}},
        {"Signed32TopBits", Wav(1, 32, {0x00, 0x00, 0x00, 0x80, 0x78, 0x56, 0x34, 0x12}), {-32768, 0x1234}},
        {"FloatClampedAndFinite", Wav(3, 32, Floats({-2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()})),
         {-32767, 16384, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Result<PcmData> pcm = WavFile::Decode(row.bytes);
        ASSERT_TRUE(pcm) << pcm.error();
        EXPECT_EQ(pcm->channels, 1);
        EXPECT_EQ(pcm->sampleRate, 8000);
        EXPECT_EQ(pcm->samples, row.samples);
    }
}

TEST(WavFile, CompandedSamplesAreExpanded) {
    // A-law and mu-law silence and their largest positive codes.
    for (const auto& [format, bytes] : {std::pair{6, std::vector<std::uint8_t>{0xD5, 0xAA}}, std::pair{7, std::vector<std::uint8_t>{0xFF, 0x80}}}) {
        SCOPED_TRACE(format);
        const Result<PcmData> pcm = WavFile::Decode(Wav(format, 8, bytes));
        ASSERT_TRUE(pcm) << pcm.error();
        ASSERT_EQ(pcm->samples.size(), 2u);
        // A-law has no code for exact zero: its quietest positive code expands to 8, while
        // mu-law's expands to 0. The loudest codes give 32256 and 32124, hence the loose lower
        // bound below.
        EXPECT_LE(std::abs(pcm->samples[0]), 8);
        EXPECT_GT(pcm->samples[1], 30000);
    }
}

TEST(WavFile, SaysWhyAFileIsRefused) {
    // Twelve mono frames are 24 bytes, which is two whole blocks of 12 after the edit, so the
    // block size still fits the data and the channel count is what gets reported.
    auto six = WavFile::Encode(Tone(1, 12));
    six[22] = std::byte{6};
    six[32] = std::byte{12}; // block align of six 16-bit channels
    EXPECT_EQ(WavFile::Decode(six).error(), "unsupported channel count 6");
    const auto good = WavFile::Encode(Tone(1, 10));
    const Result<PcmData> truncated = WavFile::Decode(std::vector<std::byte>(good.begin(), good.end() - 4));
    EXPECT_NE(truncated.error().find("data chunk"), std::string::npos) << truncated.error();
    EXPECT_EQ(WavFile::Decode({}).error(), "not a RIFF/WAVE file: empty");
}
