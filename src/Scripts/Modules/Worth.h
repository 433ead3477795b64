/*
 * Pairs a currency kind with an amount for use in data fields; a default one is zero coins, which
 * changes no balance.
 */
#pragma once
// An amount of one currency.
#include "Platform/Serialization/Field.h"
#include "Scripts/Modules/CurrencyKind.h"

#include <tuple>

namespace Zumbrat {

struct Worth {
    CurrencyKind kind = CurrencyKind::Coin;
    int value = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"kind", &Worth::kind},
        Platform::Field{"value", &Worth::value},
    };
};

} // namespace Zumbrat
