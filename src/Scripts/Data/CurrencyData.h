#pragma once
// The balance of one currency.
#include "Scripts/Data/Currency.h"

namespace Zumbrat {

struct CurrencyData {
    // Qualified: the field carries the enum's own name.
    Zumbrat::Currency Currency = Zumbrat::Currency::None;
    int Count = 0;

    friend bool operator==(const CurrencyData&, const CurrencyData&) = default;
};

} // namespace Zumbrat
