#pragma once
// NumberConverter: short texts for big numbers ("12.34K", "2.00M") for the developer tools.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zumbrat {

// One abbreviation row: numbers of at least `value` are written in units of it with `postfix`.
struct NumberFormat {
    std::int64_t value = 0;
    std::string_view postfix;
};

class NumberConverter {
public:
    NumberConverter() = delete;

    // Tried in this order; no int reaches the first row.
    static constexpr std::array<NumberFormat, 4> formats{{
        {1'000'000'000'000LL, "T"},
        {1'000'000'000LL, "G"},
        {1'000'000LL, "M"},
        {1'000LL, "K"},
    }};

    // Below 1000 (negatives included) plain digits; otherwise the value in units of the first
    // row it reaches, cut (not rounded) to two decimals, then written with two decimals, or
    // one from 100 up (so 999999 reads "1000.0K"). Numbers use the current culture.
    static std::string NumberToString(int aNumber);
};

} // namespace Zumbrat
