#pragma once
// The audio backend: clips (decoded once) played one-shot on sources, with pitch and volume.
// Play restarts the source from the clip's start; a source plays one clip at a time.
// IsPlaying is true from Play until the clip's end at that pitch (length / pitch seconds) or Stop.
// Pitch is a playback-rate factor: its magnitude is used (clips never play backwards) and it is
// held at kMinPitch or above, because a zero rate would never end.
#include "Platform/Audio/AudioHandles.h"
#include "Platform/Audio/PcmData.h"

#include <string>
#include <string_view>

namespace Platform {

class IAudioDevice {
public:
    static constexpr float kMinPitch = 1.0f / 256.0f;

    virtual ~IAudioDevice() = default;
    virtual std::string_view Name() const = 0;

    // A WAV file; none (and an error log) when it cannot be read.
    virtual AudioClipHandle LoadClip(const std::string& aPath) = 0;
    virtual AudioClipHandle CreateClip(const PcmData& aPcm, std::string_view aName) = 0;
    // Seconds at pitch 1; 0 for none or an unknown clip.
    virtual float ClipLength(AudioClipHandle aClip) const = 0;

    virtual AudioSourceHandle CreateSource() = 0;
    virtual void DestroySource(AudioSourceHandle aSource) = 0;

    // Unknown sources or clips are ignored (nothing plays).
    virtual void Play(AudioSourceHandle aSource, AudioClipHandle aClip, float aPitch = 1.0f, float aVolume = 1.0f) = 0;
    virtual void Stop(AudioSourceHandle aSource) = 0;
    virtual bool IsPlaying(AudioSourceHandle aSource) const = 0;

    // Once per frame from the main loop.
    virtual void Update() {}

    static float EffectivePitch(float aPitch);
};

} // namespace Platform
