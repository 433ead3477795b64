/*
 * Plays clips on whichever of the scene's audio sources is idle. Awake puts the object into a slot
 * held by the current context, and Instance reads that slot, so callers test it for none before
 * use.
 */
#include "Scripts/Components/Feedback/SoundManager.h"

#include "Platform/Core/Context.h"

namespace Zumbrat {
namespace {
struct SoundManagerState {
    Platform::Ref<SoundManager> instance;
};
Platform::Ref<SoundManager>& InstanceSlot() { return Platform::Context::Current().Get<SoundManagerState>().instance; }
} // namespace

const Platform::Ref<SoundManager>& SoundManager::Instance() { return InstanceSlot(); }

void SoundManager::Play(const Platform::Ref<Platform::AudioClip>& aClip) {
    Platform::AudioSource* source = GetAudioSource();
    if (!source) return;
    source->setClip(aClip);
    source->Play();
}

Platform::AudioSource* SoundManager::GetAudioSource() const {
    for (const auto& source : AudioSources)
        if (source && !source->isPlaying()) return source.Get();
    return nullptr;
}

void SoundManager::Awake() { InstanceSlot() = Platform::RefTo(this); }

void SoundManager::OnDestroy() {
    // The slot is cleared just when it still holds this object, so destroying an older manager
    // leaves a newer one registered.
    if (InstanceSlot().Get() == this) InstanceSlot() = {};
}

} // namespace Zumbrat
