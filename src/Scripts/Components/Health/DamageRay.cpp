/*
 * Follows a tag trigger's enter and exit events to keep a list of Damage components. Start
 * subscribes both handlers and OnDestroy removes them, and each handler turns the collider into
 * its Damage before it touches the list.
 */
#include "Scripts/Components/Health/DamageRay.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Zumbrat {
namespace {
// A collider without an object or without a Damage gives none, which both handlers ignore.
Platform::Ref<Damage> DamageOf(const Platform::Ref<Platform::Collider>& aCollider) {
    if (!aCollider || !aCollider->HasGameObject()) return {};
    return aCollider->gameObject().GetComponent<Damage>();
}
} // namespace

void DamageRay::Start() {
    if (!trigger) {
        A::Warning("`" + name() + "` has no trigger; it tracks nothing", "[DamageRay]");
        return;
    }
    trigger->EventEnter.Add(this, &DamageRay::OnEnter);
    trigger->EventExit.Add(this, &DamageRay::OnExit);
    _subscribed = true;
}

void DamageRay::OnDestroy() {
    if (!_subscribed || !trigger) return;
    trigger->EventEnter.Remove(this, &DamageRay::OnEnter);
    trigger->EventExit.Remove(this, &DamageRay::OnExit);
}

bool DamageRay::Has(const Platform::Ref<Damage>& aDamage) const {
    return std::find(damages.begin(), damages.end(), aDamage) != damages.end();
}

void DamageRay::OnEnter(const Platform::Ref<Platform::Collider>& aCollider) {
    const Platform::Ref<Damage> target = DamageOf(aCollider);
    // The Has test keeps entries unique, so the single erase in OnExit removes the object
    // completely.
    if (target && target->isAlive && !Has(target)) damages.push_back(target);
}

void DamageRay::OnExit(const Platform::Ref<Platform::Collider>& aCollider) {
    const Platform::Ref<Damage> target = DamageOf(aCollider);
    if (!target) return;
    // Life is not asked about here, so an object that died inside still leaves the list.
    const auto found = std::find(damages.begin(), damages.end(), target);
    if (found != damages.end()) damages.erase(found);
}

} // namespace Zumbrat
