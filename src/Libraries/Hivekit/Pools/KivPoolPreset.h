#pragma once
// KivPoolPreset: a data asset listing templates with their pool settings, one pool per entry.
// Files: "<path>.asset.json" with {"type": "Hivekit.Pools.KivPoolPreset", "fields": {"items":
// [{"prefab": "Pools/Sounds/Pop", "initialSize": 4, "isGrow": true, ...}]}}.
#include "Platform/Core/Ref.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Resources/Template.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Hivekit::Pools {

class KivPoolPreset : public Platform::Asset {
public:
    struct Item {
        // The object the pool copies; the name of its root object names the pool.
        Platform::Ref<Platform::Template> prefab;
        // Objects made when the pool is created.
        std::int32_t initialSize = 0;
        // An empty pool may make a new object on request.
        bool isGrow = false;
        // Growth is capped by maxCapacity.
        bool isLimitCapacity = false;
        // Cap on the objects the pool has ever made, the initial ones included.
        std::int32_t maxCapacity = 0;
        // Editor state only; the run time never reads it.
        bool isOpened = false;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"prefab", &Item::prefab},
            Platform::Field{"initialSize", &Item::initialSize},
            Platform::Field{"isGrow", &Item::isGrow},
            Platform::Field{"isLimitCapacity", &Item::isLimitCapacity},
            Platform::Field{"maxCapacity", &Item::maxCapacity},
            Platform::Field{"isOpened", &Item::isOpened},
        };
    };

    std::vector<Item> items;

    static constexpr auto kFields = std::tuple{Platform::Field{"items", &KivPoolPreset::items}};
};

} // namespace Hivekit::Pools
