#pragma once
// Silent audio for headless runs and tests. Voices run on the engine's unscaled clock
// (Time::unscaledTime, or a clock a test injects), and every Play and Stop is recorded, so tests
// can check what played, at which pitch, and when it ended.
#include "Platform/Audio/IAudioDevice.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Platform {

class NullAudioDevice final : public IAudioDevice {
public:
    using Clock = std::function<double()>;

    struct PlayRecord {
        AudioSourceHandle source;
        AudioClipHandle clip;
        float pitch = 1.0f;  // as asked
        float volume = 1.0f;
        double startTime = 0.0;
        double endTime = 0.0; // when it ends by itself
        double stopTime = std::numeric_limits<double>::infinity(); // when Stop or a new Play cut it
    };
    struct ClipInfo {
        std::string name;
        float length = 0.0f;
    };

    NullAudioDevice();
    explicit NullAudioDevice(Clock aClock);

    std::string_view Name() const override { return "null"; }
    AudioClipHandle LoadClip(const std::string& aPath) override;
    AudioClipHandle CreateClip(const PcmData& aPcm, std::string_view aName) override;
    float ClipLength(AudioClipHandle aClip) const override;
    AudioSourceHandle CreateSource() override;
    void DestroySource(AudioSourceHandle aSource) override;
    void Play(AudioSourceHandle aSource, AudioClipHandle aClip, float aPitch, float aVolume) override;
    void Stop(AudioSourceHandle aSource) override;
    bool IsPlaying(AudioSourceHandle aSource) const override;

    // A clip of a given length without any samples, for tests.
    AudioClipHandle CreateSilentClip(std::string_view aName, float aLength);

    const std::vector<PlayRecord>& Plays() const { return _plays; }
    std::size_t StopCount() const { return _stops; }
    const ClipInfo* FindClip(AudioClipHandle aClip) const;

private:
    struct Source {
        bool alive = false;
        int lastPlay = -1; // index into _plays
    };
    double Now() const { return _clock(); }
    Source* FindSource(AudioSourceHandle aSource);
    void Cut(Source& aSource);

    Clock _clock;
    std::vector<ClipInfo> _clips;
    std::vector<Source> _sources;
    std::vector<PlayRecord> _plays;
    std::size_t _stops = 0;
};

} // namespace Platform
