#pragma once
// The upgrade numbers: level time at time level 1, seconds per time level and the experience
// multiplier per experience level.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace FenwoldGames {

class PlayerUpgradeConfig : public Platform::Asset {
public:
    int TimeLevelBase = 30;
    float Size = 1.0f; // not read
    int TimeMultiplier = 2;
    float ExperienceMultiplier = 0.05f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TimeLevelBase", &PlayerUpgradeConfig::TimeLevelBase},
        Platform::Field{"Size", &PlayerUpgradeConfig::Size},
        Platform::Field{"TimeMultiplier", &PlayerUpgradeConfig::TimeMultiplier},
        Platform::Field{"ExperienceMultiplier", &PlayerUpgradeConfig::ExperienceMultiplier},
    };
};

} // namespace FenwoldGames
