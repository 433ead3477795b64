#pragma once
// Named rewarded placements. The units' enum form of Show uses the value's name ("LobbyEpic");
// the placement text of RewardPlaceTo::String is kept for the ad statistics.
#include <array>
#include <string_view>

namespace Zumbrat {

enum class RewardPlace { LobbyReroll = 0, LobbyEpic = 1, DebriefingCoins = 2, DebriefingBonusUnlock = 3, FailSkipLevel = 4 };

constexpr std::string_view NameOf(RewardPlace aPlace) {
    switch (aPlace) {
    case RewardPlace::LobbyReroll: return "LobbyReroll";
    case RewardPlace::LobbyEpic: return "LobbyEpic";
    case RewardPlace::DebriefingCoins: return "DebriefingCoins";
    case RewardPlace::DebriefingBonusUnlock: return "DebriefingBonusUnlock";
    case RewardPlace::FailSkipLevel: return "FailSkipLevel";
    }
    return {};
}

struct RewardPlaceTo {
    static constexpr std::array<std::string_view, 5> kPlaces{"reward_lobby_reroll", "reward_lobby_epic",
                                                             "reward_debriefing_coins", "reward_debriefing_bonus_unlock",
                                                             "reward_fail_skip_level"};
    // Empty for a value outside the table.
    static constexpr std::string_view String(RewardPlace aPlace) {
        const auto index = static_cast<int>(aPlace);
        return index >= 0 && index < static_cast<int>(kPlaces.size()) ? kPlaces[static_cast<std::size_t>(index)]
                                                                      : std::string_view();
    }
};

} // namespace Zumbrat
