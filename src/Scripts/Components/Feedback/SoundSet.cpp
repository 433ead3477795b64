/*
 * Finds the template listed for a sound id, takes a copy from its pool, plays it and hands it back
 * to the caller.
 */
#include "Scripts/Components/Feedback/SoundSet.h"

#include "Libraries/Hivekit/Pools/KivPool.h"

namespace Zumbrat {

// The first match wins even when its prefab is empty, so a later entry with the same id is not
// reached.
SoundResult SoundSet::Get(SoundId aId) const {
    for (const SoundItem& item : sounds)
        if (item.kind == aId) return {true, item.prefab ? item.prefab->rootName() : std::string()};
    return {};
}

Platform::Ref<InstantSound> SoundSet::Play(SoundId aId) { return Play(aId, transform().position()); }

Platform::Ref<InstantSound> SoundSet::Play(SoundId aId, const Platform::Vector3& aPosition) {
    const SoundResult result = Get(aId);
    if (!result.isFound) return {};
    Platform::Ref<InstantSound> sound = Hivekit::Pools::KivPool::Get<InstantSound>(result.soundName);
    if (!sound) return {};
    sound->Play(aPosition);
    return sound;
}

} // namespace Zumbrat
