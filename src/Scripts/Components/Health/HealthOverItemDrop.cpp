/*
 * Connects a sibling Health's EventOver to an item dropper. Awake gives the dropper its origin and
 * owner before it subscribes, so a raise cannot reach a dropper that is not set up.
 */
#include "Scripts/Components/Health/HealthOverItemDrop.h"

#include "Libraries/Hivekit/Utils/A.h"

namespace Zumbrat {

void HealthOverItemDrop::Awake() {
    _health = GetComponent<Health>();
    dropper.Initialize(Platform::RefTo(transform()), Platform::WeakRef<Platform::Object>(Platform::RefTo(this)));
    Initilaize();
}

void HealthOverItemDrop::OnDestroy() {
    if (_health) _health->EventOver.Remove(this, &HealthOverItemDrop::OnHealthOver);
}

void HealthOverItemDrop::Initilaize() {
    // Makes repeated calls harmless: the handler is added a single time.
    if (_isInitialized) return;
    if (!_health) {
        A::Warning("`" + name() + "` has no Health; it never drops", "[HealthOverItemDrop]");
        return;
    }
    _health->EventOver.Add(this, &HealthOverItemDrop::OnHealthOver);
    _isInitialized = true;
}

void HealthOverItemDrop::OnHealthOver() {
    if (once && _health) _health->EventOver.Remove(this, &HealthOverItemDrop::OnHealthOver);
    dropper.Drop();
}

} // namespace Zumbrat
