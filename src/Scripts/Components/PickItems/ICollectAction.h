#pragma once
// What a pick item's helper would do when the item is collected into an inventory; declared
// for helpers to come, and implemented by none yet.
namespace Zumbrat {

class Inventory;
class PickItem;

class ICollectAction {
public:
    virtual ~ICollectAction() = default;
    virtual void Collect(PickItem& aItem, Inventory& aInventory) = 0;
};

} // namespace Zumbrat
