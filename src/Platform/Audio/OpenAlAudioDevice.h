#pragma once
// Audio through OpenAL Soft: one buffer per clip, one AL source per audio source, played
// non-spatially (listener-relative at the origin). Pitch maps to AL_PITCH, volume to AL_GAIN.
#include "Platform/Audio/IAudioDevice.h"
#include "Platform/Core/Result.h"

#include <memory>
#include <vector>

namespace Platform {

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // Opens the default output device; fails with the reason when there is none.
    static Result<std::unique_ptr<OpenAlAudioDevice>> Open();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string_view Name() const override { return "openal"; }
    AudioClipHandle LoadClip(const std::string& aPath) override;
    AudioClipHandle CreateClip(const PcmData& aPcm, std::string_view aName) override;
    float ClipLength(AudioClipHandle aClip) const override;
    AudioSourceHandle CreateSource() override;
    void DestroySource(AudioSourceHandle aSource) override;
    void Play(AudioSourceHandle aSource, AudioClipHandle aClip, float aPitch, float aVolume) override;
    void Stop(AudioSourceHandle aSource) override;
    bool IsPlaying(AudioSourceHandle aSource) const override;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> aImpl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
