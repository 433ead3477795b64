#pragma once
// SoundManager: the scene's shared sound player. A clip goes to the first of its audio sources
// that is idle; when all are busy the clip is dropped and nothing playing is cut. It never sets
// pitch or position. It sits in the start scene, so level scenes can rely on it.
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class SoundManager : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::AudioSource>> AudioSources;

    static constexpr auto kFields = std::tuple{Platform::Field{"AudioSources", &SoundManager::AudioSources}};

    // The manager of the scene, set when it is created; none once it is destroyed.
    static const Platform::Ref<SoundManager>& Instance();

    void Play(const Platform::Ref<Platform::AudioClip>& aClip);

    void Awake() override;
    void OnDestroy() override;

private:
    // The first source that is not playing, or none.
    Platform::AudioSource* GetAudioSource() const;
};

} // namespace Zumbrat
