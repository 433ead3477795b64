/*
 * Turns WAVE bytes into 16-bit PcmData and back. Loading reads the whole file into memory and
 * passes it to Decode, where SDL parses and decompresses it into a buffer of its own; that buffer
 * is converted sample by sample, then trimmed to whole frames. Saving builds header and samples in
 * memory first and opens the file only afterwards. Failed reads come back as a Result with a
 * message, while saving reports just true or false.
 */
#include "Platform/Audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace Platform::WavFile {
namespace {

// Shifts and masks put the low byte first on any host: 0x1234 is written as 34 12. Put32 relies on
// this by sending its low half first.
void Put16(Bytes& aOut, std::uint16_t aV) {
    aOut.push_back(static_cast<std::byte>(aV & 0xFF));
    aOut.push_back(static_cast<std::byte>(aV >> 8));
}
void Put32(Bytes& aOut, std::uint32_t aV) {
    Put16(aOut, static_cast<std::uint16_t>(aV & 0xFFFF));
    Put16(aOut, static_cast<std::uint16_t>(aV >> 16));
}
void PutTag(Bytes& aOut, const char* aTag) {
    for (int i = 0; i < 4; ++i) aOut.push_back(static_cast<std::byte>(aTag[i]));
}

// SDL's decoded samples (one of four layouts) as 16-bit PCM.
bool ToPcm16(const Uint8* aData, Uint32 aLength, SDL_AudioFormat aFormat, std::vector<std::int16_t>& aOut) {
    const std::size_t bytesPerSample = SDL_AUDIO_BITSIZE(aFormat) / 8u;
    const std::size_t count = aLength / bytesPerSample;
    aOut.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Uint8* p = aData + i * bytesPerSample;
        switch (aFormat) {
        // Unsigned 8-bit sound rests at 128, so it is centred before scaling: 0 becomes -32768,
        // 128 becomes 0 and 255 becomes 32512.
        case AUDIO_U8: aOut[i] = static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256); break;
        // The two bytes combine to 0..65535 and the cast restores the sign: FF FF gives 65535,
        // which becomes -1.
        case AUDIO_S16LSB: aOut[i] = static_cast<std::int16_t>(p[0] | (p[1] << 8)); break;
        case AUDIO_S32LSB: aOut[i] = static_cast<std::int16_t>(p[2] | (p[3] << 8)); break; // the top 16 bits
        // Clamping comes before scaling because a value beyond full scale would not fit 16 bits
        // and would wrap to the opposite sign. NaN and infinities become silence; -1.0 maps to
        // -32767.
        case AUDIO_F32LSB: {
            float f;
            std::memcpy(&f, p, 4);
            if (!std::isfinite(f)) f = 0.0f;
            aOut[i] = static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
            break;
        }
        default: return false;
        }
    }
    return true;
}

} // namespace

Result<PcmData> Decode(ByteSpan aBytes) {
    if (aBytes.empty()) return Fail("not a RIFF/WAVE file: empty");
    // Truncated chunks are errors rather than sounds cut short; the RIFF size itself is not
    // trusted. Set on every read, so an environment setting cannot loosen it.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "strict", SDL_HINT_OVERRIDE);
    // SDL takes the size as an int, so the length is capped before the cast; a larger span would
    // otherwise turn negative.
    SDL_RWops* source = SDL_RWFromConstMem(aBytes.data(), static_cast<int>(std::min<std::size_t>(aBytes.size(), INT32_MAX)));
    if (!source) return Fail(std::string("cannot be read: ") + SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the source on success and on failure alike, so no path here frees it.
    if (!SDL_LoadWAV_RW(source, 1, &spec, &data, &length)) return Fail(SDL_GetError());
    // SDL owns the decoded buffer until it is handed back.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(data, SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > 2) return Fail("unsupported channel count " + std::to_string(spec.channels));
    if (spec.freq <= 0) return Fail("unsupported sample rate " + std::to_string(spec.freq));
    PcmData pcm;
    pcm.sampleRate = spec.freq;
    pcm.channels = spec.channels;
    if (!ToPcm16(data, length, spec.format, pcm.samples))
        return Fail("unsupported sample format " + std::to_string(SDL_AUDIO_BITSIZE(spec.format)) + " bit");
    // Whole frames only.
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % static_cast<std::size_t>(pcm.channels));
    return pcm;
}

Result<PcmData> Load(const std::string& aPath) {
    std::ifstream file(aPath, std::ios::binary);
    if (!file) return Fail("cannot open " + aPath);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // AsBytes only views raw, which has to stay alive through this call; the decoded samples are a
    // separate copy.
    Result<PcmData> pcm = Decode(AsBytes(raw));
    if (!pcm) return Fail(aPath + ": " + pcm.error());
    return pcm;
}

Bytes Encode(const PcmData& aPcm) {
    const auto dataBytes = static_cast<std::uint32_t>(aPcm.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(aPcm.channels);
    Bytes out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8 is 36, plus
    // the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(aPcm.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400. The field after it is the
    // size of one frame, 4 bytes in that case.
    Put32(out, static_cast<std::uint32_t>(aPcm.sampleRate) * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2u));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const std::int16_t s : aPcm.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool Save(const std::string& aPath, const PcmData& aPcm) {
    const Bytes bytes = Encode(aPcm);
    std::ofstream file(aPath, std::ios::binary);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace Platform::WavFile
