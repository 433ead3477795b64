#pragma once
// The game's remote configuration keys; a value's name is the item name and the server key.
#include <string_view>

namespace Zumbrat {

enum class ConfigId { InterDebrief = 0, InterSetup = 1, InterFromLvl = 2 };

constexpr std::string_view ConfigIdName(ConfigId aId) {
    switch (aId) {
    case ConfigId::InterDebrief: return "InterDebrief";
    case ConfigId::InterSetup: return "InterSetup";
    case ConfigId::InterFromLvl: return "InterFromLvl";
    }
    return {};
}

constexpr std::string_view NameOf(ConfigId aId) { return ConfigIdName(aId); }

} // namespace Zumbrat
