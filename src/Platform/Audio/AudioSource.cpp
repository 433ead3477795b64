#include "Platform/Audio/AudioSource.h"

#include "Platform/Audio/Audio.h"
#include "Platform/Log/Debug.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioSource::AudioSource() = default;

// A voice exists only after a Play, which needs an active object, so Awake ran and OnDestroy
// releases it; the destructor covers a source freed without being destroyed first.
AudioSource::~AudioSource() { ReleaseDeviceSource(); }

void AudioSource::ReleaseDeviceSource() {
    // Only a voice of the current device is released: an older device may already be gone.
    if (AudioSourceHandle source = deviceSource()) Audio::device().DestroySource(source);
    _source = {};
    _sourceGeneration = 0;
}

void AudioSource::setVolume(float aVolume) {
    _volume = std::isnan(aVolume) ? 0.0f : std::clamp(aVolume, 0.0f, 1.0f);
}

AudioSourceHandle AudioSource::deviceSource() const {
    return _sourceGeneration == Audio::deviceGeneration() ? _source : AudioSourceHandle{};
}

AudioSourceHandle AudioSource::EnsureDeviceSource() {
    const std::uint64_t generation = Audio::deviceGeneration();
    if (_sourceGeneration != generation || !_source) {
        _source = Audio::device().CreateSource();
        _sourceGeneration = generation;
    }
    return _source;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("An audio source that is disabled or on an inactive object cannot play", this);
        return;
    }
    if (!_clip) return;
    const AudioClipHandle clip = _clip->deviceHandle();
    if (!clip) return;
    const AudioSourceHandle source = EnsureDeviceSource();
    if (!source) return;
    // The stored volume may come from a data file unclamped.
    const float volume = std::isnan(_volume) ? 0.0f : std::clamp(_volume, 0.0f, 1.0f);
    Audio::device().Play(source, clip, _pitch, volume);
}

void AudioSource::Stop() {
    if (AudioSourceHandle source = deviceSource()) Audio::device().Stop(source);
}

bool AudioSource::isPlaying() const {
    const AudioSourceHandle source = deviceSource();
    return source && Audio::device().IsPlaying(source);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseDeviceSource(); }

} // namespace Platform
