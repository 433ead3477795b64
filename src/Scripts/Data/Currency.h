#pragma once
// The game's currencies. Saved as their number, so the values never change; data files (the
// screen templates) name them.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class Currency : int { None = 0, Coins = 1 };

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::Currency> {
    static constexpr std::array<std::pair<Zumbrat::Currency, std::string_view>, 2> values{
        {{Zumbrat::Currency::None, "None"}, {Zumbrat::Currency::Coins, "Coins"}}};
};
