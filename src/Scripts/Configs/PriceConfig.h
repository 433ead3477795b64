#pragma once
// PriceConfig: a level's price table: per upgrade level the coins paid for ending the level at
// that size level and the price of each upgrade to the next level.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

struct PriceData {
    // The row's level (rows are levels 1, 2, 3, ...).
    int Level = 0;
    int CountForLevel = 0;
    int CostSize = 0;
    int CostTime = 0;
    int CostExp = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Level", &PriceData::Level},
        Platform::Field{"CountForLevel", &PriceData::CountForLevel},
        Platform::Field{"CostSize", &PriceData::CostSize},
        Platform::Field{"CostTime", &PriceData::CostTime},
        Platform::Field{"CostExp", &PriceData::CostExp},
    };
};

class PriceConfig : public Platform::Asset {
public:
    std::vector<PriceData> Prices;

    static constexpr auto kFields = std::tuple{Platform::Field{"Prices", &PriceConfig::Prices}};
};

} // namespace Zumbrat
