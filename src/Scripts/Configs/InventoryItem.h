#pragma once
// InventoryItem: a resource and a quantity, held by value (inventories, worth lists, prices).
#include "Platform/Core/Ref.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/ResourceDescription.h"

#include <tuple>

namespace Zumbrat {

struct InventoryItem {
    Platform::Ref<ResourceDescription> description;
    int quantity = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"description", &InventoryItem::description},
        Platform::Field{"quantity", &InventoryItem::quantity},
    };
};

} // namespace Zumbrat
