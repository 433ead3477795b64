#include "Platform/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform::WavFile {
namespace {

std::uint32_t U32(const std::byte* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::byte* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8));
}
bool Tag(const std::byte* p, const char* aTag) { return std::memcmp(p, aTag, 4) == 0; }

std::int16_t ToPcm16(const std::byte* p, int aBits, bool aFloat) {
    if (aFloat) {
        float f;
        const std::uint32_t bits = U32(p);
        std::memcpy(&f, &bits, 4);
        if (!std::isfinite(f)) f = 0.0f;
        return static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (aBits) {
    case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 16: return static_cast<std::int16_t>(U16(p));
    case 24: return static_cast<std::int16_t>(U16(p + 1));
    default: return static_cast<std::int16_t>(U16(p + 2)); // 32-bit: the top 16 bits
    }
}

void Put16(std::vector<std::byte>& aOut, std::uint16_t aV) {
    aOut.push_back(static_cast<std::byte>(aV & 0xFF));
    aOut.push_back(static_cast<std::byte>(aV >> 8));
}
void Put32(std::vector<std::byte>& aOut, std::uint32_t aV) {
    Put16(aOut, static_cast<std::uint16_t>(aV & 0xFFFF));
    Put16(aOut, static_cast<std::uint16_t>(aV >> 16));
}
void PutTag(std::vector<std::byte>& aOut, const char* aTag) {
    for (int i = 0; i < 4; ++i) aOut.push_back(static_cast<std::byte>(aTag[i]));
}

} // namespace

bool Decode(std::span<const std::byte> aBytes, PcmData& aOut, std::string& aError) {
    const std::size_t size = aBytes.size();
    const std::byte* data = aBytes.data();
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        aError = "not a RIFF/WAVE file";
        return false;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::byte* chunk = data + pos;
        const std::size_t chunkSize = U32(chunk + 4);
        const std::size_t body = pos + 8;
        if (chunkSize > size - body) {
            aError = "truncated chunk";
            return false;
        }
        if (Tag(chunk, "fmt ")) {
            if (chunkSize < 16) {
                aError = "format chunk too short";
                return false;
            }
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = static_cast<int>(U32(data + body + 4));
            bits = U16(data + body + 14);
            if (format == 0xFFFE && chunkSize >= 26) format = U16(data + body + 24); // extensible: sub-format
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) {
                aError = "data before format";
                return false;
            }
            const bool isFloat = format == 3;
            if ((format != 1 && !isFloat) || (isFloat && bits != 32) ||
                (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                aError = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit";
                return false;
            }
            if (channels < 1 || channels > 2 || rate <= 0) {
                aError = "unsupported channel count or rate";
                return false;
            }
            const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
            const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
            const std::size_t frames = chunkSize / frameBytes;
            aOut.sampleRate = rate;
            aOut.channels = channels;
            aOut.samples.resize(frames * static_cast<std::size_t>(channels));
            for (std::size_t i = 0; i < aOut.samples.size(); ++i)
                aOut.samples[i] = ToPcm16(data + body + i * bytesPerSample, bits, isFloat);
            return true;
        }
        pos = body + chunkSize + (chunkSize & 1); // chunks are padded to even sizes
    }
    aError = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool Load(const std::string& aPath, PcmData& aOut, std::string& aError) {
    std::ifstream file(aPath, std::ios::binary);
    if (!file) {
        aError = "cannot open " + aPath;
        return false;
    }
    std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(raw.data()), raw.size());
    if (!Decode(bytes, aOut, aError)) {
        aError = aPath + ": " + aError;
        return false;
    }
    return true;
}

std::vector<std::byte> Encode(const PcmData& aPcm) {
    const auto dataBytes = static_cast<std::uint32_t>(aPcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(aPcm.channels);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(aPcm.sampleRate));
    Put32(out, static_cast<std::uint32_t>(aPcm.sampleRate) * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2u));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const std::int16_t s : aPcm.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool Save(const std::string& aPath, const PcmData& aPcm) {
    const std::vector<std::byte> bytes = Encode(aPcm);
    std::ofstream file(aPath, std::ios::binary);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace Platform::WavFile
