#pragma once
// WorthAction: pays its resources into the inventory that collects the sibling pick item, in
// list order.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/PickItems/Inventory.h"
#include "Scripts/Components/PickItems/PickItem.h"
#include "Scripts/Configs/InventoryItem.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class WorthAction : public Platform::Behaviour {
public:
    std::vector<InventoryItem> items;

    static constexpr auto kFields = std::tuple{Platform::Field{"items", &WorthAction::items}};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnCollect(Inventory& aInventory);
    Platform::Ref<PickItem> _item;
};

} // namespace Zumbrat
