#pragma once
// MiniMapConfig: how a mini-map would place the world on its picture; nothing in the game reads
// it. The sprite is named by its resource path.
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class MiniMapConfig : public Platform::Asset {
public:
    std::string map;
    Platform::Vector2 worldRangeZ{0.0f, 0.0f};
    Platform::Vector2 worldRangeX{0.0f, 0.0f};
    Platform::Vector3 offset{0.0f, 0.0f, 0.0f};
    Platform::Vector2Int mapSize{512, 512};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"map", &MiniMapConfig::map},
        Platform::Field{"worldRangeZ", &MiniMapConfig::worldRangeZ},
        Platform::Field{"worldRangeX", &MiniMapConfig::worldRangeX},
        Platform::Field{"offset", &MiniMapConfig::offset},
        Platform::Field{"mapSize", &MiniMapConfig::mapSize},
    };
};

} // namespace Zumbrat
