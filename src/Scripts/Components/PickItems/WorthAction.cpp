/*
 * Turns the collect event of the pick item on the same object into additions to the inventory
 * passed along with it. Without an item nothing is subscribed, and OnDestroy has nothing to
 * remove.
 */
#include "Scripts/Components/PickItems/WorthAction.h"

#include "Libraries/Hivekit/Utils/A.h"

namespace Zumbrat {

void WorthAction::Awake() {
    _item = GetComponent<PickItem>();
    if (!_item) {
        A::Warning("`" + name() + "` has no pick item; it never pays", "[WorthAction]");
        return;
    }
    _item->EventCollect.Add(this, &WorthAction::OnCollect);
}

void WorthAction::OnDestroy() {
    if (_item) _item->EventCollect.Remove(this, &WorthAction::OnCollect);
}

void WorthAction::OnCollect(Inventory& aInventory) {
    // The list is not used up, so an item that is reused pays the same again at each collection.
    for (const InventoryItem& item : items) aInventory.Add(item.description, item.quantity);
}

} // namespace Zumbrat
