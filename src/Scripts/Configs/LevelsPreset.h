#pragma once
// LevelsPreset: the ordered list of level scenes the game plays through, each marked whether
// the endless weighted-random phase after the list may pick it again.
#include "Scripts/Configs/Location.h"

#include "Platform/Core/Ref.h"
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

class LevelsPreset : public Platform::Asset {
public:
    struct LevelItem {
        std::string sceneName;
        bool isAllowForRandomSelection = false;
        Platform::Ref<Location> location;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"sceneName", &LevelItem::sceneName},
            Platform::Field{"isAllowForRandomSelection", &LevelItem::isAllowForRandomSelection},
            Platform::Field{"location", &LevelItem::location},
        };
    };

    Platform::Ref<Location> defaultLocation;
    std::vector<LevelItem> levels;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"defaultLocation", &LevelsPreset::defaultLocation},
        Platform::Field{"levels", &LevelsPreset::levels},
    };
};

} // namespace Zumbrat
