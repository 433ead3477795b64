#pragma once
// InstantSound: a sound component with a list of clips.
//
//   PlayAt(i)            clip i once through the shared SoundManager, no pitch change; not
//                        marked as playing, so never counted down.
//   PlayAtWaitCancel(i)  clip i on the component's own source with a random pitch offset; further
//                        such plays (any index) are ignored until Stop, which the lifetime system
//                        calls when the clip's length has run out, for a registered entity.
//   Play(position)       moves there, then a random clip or the next one in turn.
//
// Every play is silent while the settings box's enableSounds is off. The object also carries a
// KivEntity, a KivPoolable and an AudioSource; one that lacks them gets them when it is created.
// Taking the object from its pool adds its entity to the engine, returning it removes it.
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class InstantSound : public Platform::Behaviour {
public:
    bool playRandom = true;
    // Where in-turn playing starts; ignored when playRandom is set.
    int startSoundIndex = 0;
    // Half-width of PlayAtWaitCancel's random pitch offset.
    float pitchRandomness = 0.0f;
    // An entry may be empty.
    std::vector<Platform::Ref<Platform::AudioClip>> sounds;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"playRandom", &InstantSound::playRandom},
        Platform::Field{"startSoundIndex", &InstantSound::startSoundIndex},
        Platform::Field{"pitchRandomness", &InstantSound::pitchRandomness},
        Platform::Field{"sounds", &InstantSound::sounds},
    };

    int Count() const { return static_cast<int>(sounds.size()); }
    bool IsPlaying() const { return _isPlaying; }
    float Duration() const { return _duration; }
    void SetDuration(float aDuration) { _duration = aDuration; }
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool aStopped) { _isStopped = aStopped; }
    // The next in-turn clip.
    int SoundIndex() const { return _soundIndex; }

    void PlayAt(int aIndex);
    void PlayAtWaitCancel(int aIndex);
    void Play(const Platform::Vector3& aPosition);
    void PlayRandomSound();
    void Stop();

    void ExtractedFromPoolHandler();
    void ReturnedToPoolHandler();

    void Awake() override;
    void OnDestroy() override;

private:
    // Logs and answers false for an index outside the clip list.
    bool CheckIndex(int aIndex) const;

    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<Hivekit::Pools::KivPoolable> _poolable;
    Platform::Ref<Hivekit::Core::KivEntity> _entity;
    Platform::Ref<Platform::AudioSource> _audioSource;
    float _basePitch = 1.0f;
    int _soundIndex = 0;
    bool _isPlaying = false;
    float _duration = 0.0f;
    bool _isStopped = false;
};

} // namespace Zumbrat
