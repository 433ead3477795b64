#pragma once
// LevelExperienceConfig: a level's experience table: per size level the length of the bar and
// what one prop of that size is worth, and the size level that counts as a win.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

struct ExperienceData {
    // The size level of the row (rows are levels 1, 2, 3, ...).
    int Level = 0;
    // The bar's length at that level.
    float MaxExperience = 0.0f;
    // Experience of a prop whose Size equals Level.
    float PropsExperience = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Level", &ExperienceData::Level},
        Platform::Field{"MaxExperience", &ExperienceData::MaxExperience},
        Platform::Field{"PropsExperience", &ExperienceData::PropsExperience},
    };
};

class LevelExperienceConfig : public Platform::Asset {
public:
    // From this size level on, the boss's health comes from the eaten items.
    int LevelOnWin = 20;
    std::vector<ExperienceData> ExperienceDatas;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"LevelOnWin", &LevelExperienceConfig::LevelOnWin},
        Platform::Field{"ExperienceDatas", &LevelExperienceConfig::ExperienceDatas},
    };
};

} // namespace Zumbrat
