#pragma once
// AudioClip: a decoded sound, loaded from a WAV file in the resources by path without its
// ending: AudioClip::Load("Sounds/eating") reads "<assets>/Resources/Sounds/eating.wav".
// Paths are checked like every resource path before a file is touched. Loaded clips are cached
// per path for the run (reset with the statics); a clip that does not load logs one error,
// gives an empty Ref and is not cached, so a fixed file loads on the next try.
//
// The samples are kept, and handed to the current audio device (Audio::device()) the first
// time the clip plays there, so loading needs no device and a device swap costs nothing until
// the clip is heard again.
//
// Resources::Load<AudioClip>(path) is the same as AudioClip::Load(path). Data files name clips
// by path too ("clip": "Sounds/eating"); see the field reader below.
#include "Platform/Audio/AudioHandles.h"
#include "Platform/Audio/PcmData.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Result.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/FieldCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class AudioClip final : public Asset {
public:
    static constexpr std::string_view kFileEnding = ".wav";

    // Use Load or Create; public only so shared ownership can make it.
    AudioClip(std::string aPath, PcmData aPcm);

    static Ref<AudioClip> Load(std::string_view aPath);
    // A clip made in code (not cached); aName shows in logs and device records.
    static Ref<AudioClip> Create(std::string aName, PcmData aPcm);

    // Seconds at pitch 1.
    float length() const { return _length; }
    // Sample frames per second and per channel, channel count, frames.
    int frequency() const { return _pcm.sampleRate; }
    int channels() const { return _pcm.channels; }
    std::size_t samples() const { return _pcm.frameCount(); }
    const PcmData& pcm() const { return _pcm; }
    // The resource path it was loaded from (the name given to Create for clips made in code).
    const std::string& path() const { return _path; }

    // The clip on the current device, handed over on first use there; none if the device
    // refuses it.
    AudioClipHandle deviceHandle();
    bool isOnCurrentDevice() const;

    static bool IsCached(std::string_view aPath);

    struct Internal {
        // As Load, but hands back the reason instead of logging it (clips named in other data
        // files, whose reader reports it with the file and field).
        static Result<Ref<AudioClip>> Read(const std::string& aPath);
    };

private:
    std::string _path;
    PcmData _pcm;
    float _length = 0.0f;
    AudioClipHandle _handle;
    std::uint64_t _handleGeneration = 0; // device generation _handle belongs to
};

template <>
inline Ref<AudioClip> Resources::Load<AudioClip>(std::string_view aPath) {
    return AudioClip::Load(aPath);
}

// A clip field in a data file holds the clip's resource path, or null for none.
template <>
struct FieldCodec<Ref<AudioClip>> {
    static void Read(const Json& aValue, Ref<AudioClip>& aOut, ReadContext& aContext);
};

} // namespace Platform
