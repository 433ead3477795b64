#pragma once
// Sound, effect and haptic objects built in code: silent clips of a given length on the null
// audio device, the recording haptic stand-in, and the settings box switches.
#include "Support/StaticsFixture.h"

#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Components/Feedback/InstantEffect.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Components/Feedback/SoundManager.h"
#include "Scripts/Data/SaveBoxLoader.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Haptics/Haptics.h"
#include "Platform/Haptics/NullHapticDevice.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/GameObject.h"

#include <string>
#include <vector>

namespace FeedbackTest {

// A silent clip of aSeconds (8 kHz mono).
inline Platform::Ref<Platform::AudioClip> Clip(float aSeconds, std::string aName = "clip") {
    Platform::PcmData pcm;
    pcm.sampleRate = 8000;
    pcm.samples.assign(static_cast<std::size_t>(aSeconds * 8000.0f), 0);
    return Platform::AudioClip::Create(std::move(aName), std::move(pcm));
}

struct SoundObject {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Zumbrat::InstantSound> sound;
    Platform::Ref<Platform::AudioSource> source;
    Platform::Ref<Hivekit::Core::KivEntity> entity;
    Platform::Ref<Hivekit::Pools::KivPoolable> poolable;
};

// The object carries a KivEntity, a KivPoolable and an AudioSource beside the sound, as the
// templates do. It is built inactive and then activated, so the sound is created (Awake) with
// its fields set.
inline SoundObject MakeSound(std::vector<Platform::Ref<Platform::AudioClip>> aClips, int aStartIndex = 0,
                             bool aPlayRandom = true, float aPitchRandomness = 0.0f, std::string aName = "Sound") {
    SoundObject s;
    s.object = Platform::GameObject::Create(std::move(aName));
    s.object->SetActive(false);
    s.entity = s.object->AddComponent<Hivekit::Core::KivEntity>();
    s.poolable = s.object->AddComponent<Hivekit::Pools::KivPoolable>();
    s.source = s.object->AddComponent<Platform::AudioSource>();
    s.sound = s.object->AddComponent<Zumbrat::InstantSound>();
    s.sound->sounds = std::move(aClips);
    s.sound->startSoundIndex = aStartIndex;
    s.sound->playRandom = aPlayRandom;
    s.sound->pitchRandomness = aPitchRandomness;
    s.object->SetActive(true);
    return s;
}

class FeedbackFixture : public TestSupport::StaticsFixture {
protected:
    Platform::NullAudioDevice& Device() { return Platform::Audio::fallbackDevice(); }
    const std::vector<Platform::HapticCall>& HapticCalls() { return Platform::Haptics::fallbackDevice().calls(); }
    void SetSound(bool aOn) { Zumbrat::SaveBoxLoader::Load().enableSounds = aOn; }
    void SetVibration(bool aOn) { Zumbrat::SaveBoxLoader::Load().enableVibro = aOn; }
};

} // namespace FeedbackTest
