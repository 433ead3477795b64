#pragma once
// The kinds of currency; only coins and gears have a balance.
#include "Platform/Serialization/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace Zumbrat {

enum class CurrencyKind { Coin = 0, Gear = 1, Bolt = 2 };

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::CurrencyKind> {
    static constexpr std::array<std::pair<Zumbrat::CurrencyKind, std::string_view>, 3> values{
        {{Zumbrat::CurrencyKind::Coin, "Coin"}, {Zumbrat::CurrencyKind::Gear, "Gear"}, {Zumbrat::CurrencyKind::Bolt, "Bolt"}}};
};
