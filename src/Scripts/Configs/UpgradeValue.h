#pragma once
// UpgradeValue: a value and the resources it costs; nothing in the game reads it.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/InventoryItem.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class UpgradeValue : public Platform::Asset {
public:
    float value = 0.0f;
    std::vector<InventoryItem> price;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"value", &UpgradeValue::value},
        Platform::Field{"price", &UpgradeValue::price},
    };
};

} // namespace Zumbrat
