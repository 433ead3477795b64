#pragma once
// StageData: the start value of a stage and the collect counts per level; nothing in the game
// reads it yet.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace FenwoldGames {

struct CollectProgressData {
    int Level = 0;
    int Count = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Level", &CollectProgressData::Level},
        Platform::Field{"Count", &CollectProgressData::Count},
    };
};

class StageData : public Platform::Asset {
public:
    int StartValue = 0;
    std::vector<FenwoldGames::CollectProgressData> CollectProgressData;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"StartValue", &StageData::StartValue},
        Platform::Field{"CollectProgressData", &StageData::CollectProgressData},
    };
};

} // namespace FenwoldGames
