#pragma once
// AudioSource: a scene component that plays one clip at a time on the current audio device
// (Audio::device()), non-spatially, with a pitch and a volume.
//
// Play() starts the clip from its beginning (cutting what this source played before);
// isPlaying() is true from then until the clip's end at that pitch, length / |pitch| seconds
// of the device's clock (the engine's unscaled time for the null device), or until Stop().
// Pitch and volume are read when Play() starts the clip; changing them mid-clip takes effect
// at the next Play(). Several sources may sit on one object.
//
// Play() with no clip plays nothing; on a source that is disabled or on an inactive object it
// plays nothing and warns. Disabling the source or deactivating its object stops it. With
// playOnAwake set, the source plays its clip each time it becomes enabled and active.
//
// The device voice is made on first use, remade after a device change and released when the
// source is destroyed.
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioHandles.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <tuple>

namespace Platform {

class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const Ref<AudioClip>& clip() const { return _clip; }
    // The next Play() uses it; a clip already playing runs on.
    void setClip(Ref<AudioClip> aClip) { _clip = std::move(aClip); }

    float pitch() const { return _pitch; }
    void setPitch(float aPitch) { _pitch = aPitch; }
    // 0..1; values outside are held at the nearer end.
    float volume() const { return _volume; }
    void setVolume(float aVolume);
    bool playOnAwake() const { return _playOnAwake; }
    void setPlayOnAwake(bool aPlay) { _playOnAwake = aPlay; }

    void Play();
    void Stop();
    bool isPlaying() const;

    // The device voice, if one was made on the current device (for tests and tools).
    AudioSourceHandle deviceSource() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSourceHandle EnsureDeviceSource();
    void ReleaseDeviceSource();

    Ref<AudioClip> _clip;
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _playOnAwake = false;

    AudioSourceHandle _source;
    std::uint64_t _sourceGeneration = 0; // device generation _source belongs to

public:
    // Listed after the members: a member pointer needs the members declared.
    static constexpr auto kFields = std::tuple{
        Field{"clip", &AudioSource::_clip},
        Field{"pitch", &AudioSource::_pitch},
        Field{"volume", &AudioSource::_volume},
        Field{"playOnAwake", &AudioSource::_playOnAwake},
    };
};

} // namespace Platform
