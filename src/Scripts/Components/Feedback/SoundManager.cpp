#include "Scripts/Components/Feedback/SoundManager.h"

#include "Platform/Core/StaticState.h"

namespace Zumbrat {
namespace {
Platform::Ref<SoundManager>& InstanceSlot() {
    static Platform::Ref<SoundManager> instance;
    static const bool registered = [] {
        Platform::RegisterStaticReset("Zumbrat::SoundManager", [] { SoundManager::Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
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
    if (InstanceSlot().Get() == this) InstanceSlot() = {};
}

void SoundManager::Reset() { InstanceSlot() = {}; }

} // namespace Zumbrat
