#pragma once
// Named interstitial placements. The units' enum form of Show uses the value's name; the
// placement text of InterPlaceTo::String is kept for the ad statistics.
#include <array>
#include <string_view>

namespace Zumbrat {

enum class InterPlace { LevelBetween = 0, LevelFail = 1, LevelRestart = 2 };

constexpr std::string_view NameOf(InterPlace aPlace) {
    switch (aPlace) {
    case InterPlace::LevelBetween: return "LevelBetween";
    case InterPlace::LevelFail: return "LevelFail";
    case InterPlace::LevelRestart: return "LevelRestart";
    }
    return {};
}

struct InterPlaceTo {
    static constexpr std::array<std::string_view, 3> kPlaces{"inter_level_between", "inter_level_fail",
                                                             "inter_level_restart"};
    // Empty for a value outside the table.
    static constexpr std::string_view String(InterPlace aPlace) {
        const auto index = static_cast<int>(aPlace);
        return index >= 0 && index < static_cast<int>(kPlaces.size()) ? kPlaces[static_cast<std::size_t>(index)]
                                                                      : std::string_view();
    }
};

} // namespace Zumbrat
