/*
 * Plays clips from a list by two routes. PlayAt hands the clip to the shared SoundManager, while
 * PlayAtWaitCancel uses the component's own source and sets _isPlaying, which blocks further such
 * plays until Stop. Play and PlayRandomSound choose an index and go through PlayAt. Awake caches
 * the components and the base pitch, so it has to run before them.
 */
#include "Scripts/Components/Feedback/InstantSound.h"

#include "Scripts/Components/Feedback/SoundManager.h"
#include "Scripts/Data/SaveBoxLoader.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Libraries/Hivekit/Utils/KivRandom.h"
#include "Platform/Scene/GameObject.h"

#include <string>

namespace Zumbrat {
namespace {
bool SoundOn() { return SaveBoxLoader::Load().enableSounds; }

template <class T>
Platform::Ref<T> Require(Platform::GameObject& aObject) {
    Platform::Ref<T> found = aObject.GetComponent<T>();
    return found ? found : aObject.AddComponent<T>();
}
} // namespace

void InstantSound::Awake() {
    Platform::GameObject& object = gameObject();
    _poolable = Require<Hivekit::Pools::KivPoolable>(object);
    _poolable->EventExtractedFromPool.Add(this, &InstantSound::ExtractedFromPoolHandler);
    _poolable->EventPlacedToPool.Add(this, &InstantSound::ReturnedToPoolHandler);
    _t = Platform::RefTo(transform());
    _audioSource = Require<Platform::AudioSource>(object);
    _entity = Require<Hivekit::Core::KivEntity>(object);
    // Kept once, so each random offset starts from the same pitch and offsets do not pile up from
    // play to play.
    _basePitch = _audioSource->pitch();
    // An out-of-range start falls back to 0: with 3 clips, 2 is kept, while 3 and -1 become 0. An
    // empty list also gives 0, which CheckIndex then refuses at play time.
    _soundIndex = (startSoundIndex >= 0 && startSoundIndex < Count()) ? startSoundIndex : 0;
}

void InstantSound::OnDestroy() {
    if (_poolable) {
        _poolable->EventExtractedFromPool.Remove(this, &InstantSound::ExtractedFromPoolHandler);
        _poolable->EventPlacedToPool.Remove(this, &InstantSound::ReturnedToPoolHandler);
    }
}

bool InstantSound::CheckIndex(int aIndex) const {
    if (aIndex >= 0 && aIndex < Count()) return true;
    A::Warning("Sound index " + std::to_string(aIndex) + " is outside the " + std::to_string(Count()) +
                   " clips of `" + gameObject().name() + "`",
               "[InstantSound]");
    return false;
}

void InstantSound::PlayAt(int aIndex) {
    if (!SoundOn()) return;
    if (!CheckIndex(aIndex)) return;
    const Platform::Ref<Platform::AudioClip>& clip = sounds[static_cast<std::size_t>(aIndex)];
    if (!clip) return;
    _duration = clip->length();
    if (const auto& manager = SoundManager::Instance()) manager->Play(clip);
}

void InstantSound::PlayAtWaitCancel(int aIndex) {
    // Unlike PlayAt, an index outside the list is refused here without a warning.
    if (!SoundOn() || aIndex < 0 || _isPlaying || aIndex >= Count()) return;
    const Platform::Ref<Platform::AudioClip>& clip = sounds[static_cast<std::size_t>(aIndex)];
    if (!clip) {
        A::Warning("Some sounds in the sound prefab `" + gameObject().name() + "` is not defined!");
        return;
    }
    _duration = clip->length();
    _audioSource->setClip(clip);
    // With a base pitch of 1 and pitchRandomness 0.1 the result lies between 0.9 and 1.1.
    _audioSource->setPitch(_basePitch + Hivekit::Utils::KivRandom::RangeFloat(-pitchRandomness, pitchRandomness));
    _audioSource->Play();
    _isPlaying = true;
}

void InstantSound::Play(const Platform::Vector3& aPosition) {
    _t->setPosition(aPosition);
    if (playRandom) {
        PlayRandomSound();
        return;
    }
    PlayAt(_soundIndex);
    // The turn moves on even when PlayAt played nothing, so an empty entry cannot hold up the
    // sequence. With 3 clips, starting at 1, the order is 1, 2, 0.
    ++_soundIndex;
    if (_soundIndex >= Count()) _soundIndex = 0;
}

void InstantSound::PlayRandomSound() {
    if (Count() == 0) {
        // Called for its warning alone; the early return keeps the draw below from getting the
        // range 0 to -1.
        CheckIndex(0);
        return;
    }
    PlayAt(Hivekit::Utils::KivRandom::RangeInt(0, Count() - 1));
}

void InstantSound::Stop() {
    // PlayAt never sets this flag, so a clip handed to the SoundManager is not cut here.
    if (!_isPlaying) return;
    _audioSource->Stop();
    _isPlaying = false;
    _isStopped = true;
    _duration = 0.0f;
}

void InstantSound::ExtractedFromPoolHandler() { Hivekit::Core::KivEngine::AddEntity(_entity); }

void InstantSound::ReturnedToPoolHandler() { Hivekit::Core::KivEngine::RemoveEntity(_entity); }

} // namespace Zumbrat
