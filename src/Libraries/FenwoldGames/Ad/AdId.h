/*
 * Pairs every ad event with a fixed text, usable at compile time too, so a new event needs both an
 * enumerator and a case in the switch.
 */
#pragma once
// The ad layer's statistics events; a value's name is the event name.
#include <string_view>

namespace Zumbrat {

enum class AdId {
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7,
};

constexpr std::string_view NameOf(AdId aId) {
    switch (aId) {
    case AdId::AdBannerClick: return "AdBannerClick";
    case AdId::AdBannerError: return "AdBannerError";
    case AdId::AdRewardShow: return "AdRewardShow";
    case AdId::AdRewardClick: return "AdRewardClick";
    case AdId::AdRewardError: return "AdRewardError";
    case AdId::AdInterError: return "AdInterError";
    case AdId::AdInterShow: return "AdInterShow";
    case AdId::AdInterClick: return "AdInterClick";
    }
    // Reached only by a value outside the enumerators, such as an integer 8 cast to AdId.
    return {};
}

} // namespace Zumbrat
