/*
 * Answers a sibling Health's EventOver with a pooled effect and can then switch the object off.
 * Awake finds the Health and subscribes; OnDestroy unsubscribes.
 */
#include "Scripts/Components/Health/DeathVfx.h"

#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/Feedback/InstantEffect.h"

namespace Zumbrat {

void DeathVfx::Awake() {
    _health = GetComponent<Health>();
    if (!_health) {
        A::Warning("`" + name() + "` has no Health; its death effect never plays", "[DeathVfx]");
        return;
    }
    _health->EventOver.Add(this, &DeathVfx::OnHealthOver);
}

void DeathVfx::OnDestroy() {
    // Empty when Awake found no Health, and then nothing was subscribed.
    if (_health) _health->EventOver.Remove(this, &DeathVfx::OnHealthOver);
}

void DeathVfx::OnHealthOver() {
    if (!vfxRef) {
        A::Warning("`" + name() + "` has no effect template; nothing played", "[DeathVfx]");
    } else if (const auto effect = Hivekit::Pools::KivPool::Get<InstantEffect>(vfxRef->rootName())) {
        effect->Play(transform().position() + offset);
    }
    // Stands outside the branches above, so a missing template does not keep the object switched
    // on.
    if (disableSceneObject) gameObject().SetActive(false);
}

} // namespace Zumbrat
