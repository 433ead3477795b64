/*
 * Ties a list of particle systems to the drop and pick events of the item on the same object.
 * Awake subscribes two handlers and OnDestroy removes the same two, so the item does not keep
 * calling a destroyed component.
 */
#include "Scripts/Components/PickItems/PickVfxAction.h"

#include "Libraries/Hivekit/Utils/A.h"

namespace Zumbrat {

void PickVfxAction::Awake() {
    _item = GetComponent<PickItem>();
    if (!_item) {
        A::Warning("`" + name() + "` has no pick item; its effects never play", "[PickVfxAction]");
        return;
    }
    _item->EventDrop.Add(this, &PickVfxAction::OnDrop);
    _item->EventPick.Add(this, &PickVfxAction::OnPick);
}

void PickVfxAction::OnDestroy() {
    if (!_item) return;
    _item->EventDrop.Remove(this, &PickVfxAction::OnDrop);
    _item->EventPick.Remove(this, &PickVfxAction::OnPick);
}

void PickVfxAction::OnDrop(PickItem&) {
    for (const auto& vfx : vfxs) {
        if (!vfx) continue;
        // Particles left over from an earlier cycle go first, so a reused item starts its effect
        // from nothing.
        vfx->Clear();
        vfx->Play();
    }
}

void PickVfxAction::OnPick(PickItem&) {
    for (const auto& vfx : vfxs) {
        if (!vfx) continue;
        vfx->Clear();
        vfx->Stop();
    }
}

} // namespace Zumbrat
