/*
 * Resolves an id to a pool name, takes an effect from that pool and plays it.
 */
#include "Scripts/Components/Feedback/EffectSet.h"

#include "Libraries/Hivekit/Pools/KivPool.h"

namespace Zumbrat {

// The first entry with the id wins; one without a prefab still counts as found, with an empty
// name.
EffectResult EffectSet::Get(EffectId aId) const {
    for (const EffectItem& item : effects)
        if (item.effectId == aId) return {true, item.prefab ? item.prefab->rootName() : std::string()};
    return {};
}

// Before Awake has cached the transform, the position is read from the component directly.
bool EffectSet::Play(EffectId aId) { return Play(aId, _t ? _t->position() : transform().position()); }

bool EffectSet::Play(EffectId aId, const Platform::Vector3& aPosition) {
    const EffectResult result = Get(aId);
    if (result.isFound) {
        if (Platform::Ref<InstantEffect> effect = Hivekit::Pools::KivPool::Get<InstantEffect>(result.effectName))
            effect->Play(aPosition);
    }
    return result.isFound;
}

} // namespace Zumbrat
