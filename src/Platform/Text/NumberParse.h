#pragma once
// Locale-free text-to-number with the original runtime's number-style rules. Nothing here uses
// the C or C++ locale; the culture decides separators, signs and the currency symbol.
//
//   float f;  TryParseFloat(" -1.5 ", f)                         -> true, -1.5
//   TryParseFloat("1.5-", f)                                      -> true, -1.5 (trailing sign)
//   TryParseFloat("1e3", f)                                       -> false (no exponents by default)
//   TryParseFloat("$1,000.5", f, NumberStyles::Currency, NumberCulture::EnUs()) -> true, 1000.5
//
// Digits are read exactly and rounded once to the nearest float or double. A number too large
// for the type does not read (false); one too small reads as zero. The culture's NaN and
// infinity symbols read when the style allows a decimal point. On failure the output is 0.
#include "Platform/Text/NumberCulture.h"

#include <cstdint>
#include <string_view>

namespace Platform {

enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowTrailingSign = 1u << 3,
    AllowParentheses = 1u << 4,
    AllowDecimalPoint = 1u << 5,
    AllowThousands = 1u << 6,
    AllowExponent = 1u << 7,
    AllowCurrencySymbol = 1u << 8,

    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    // "en-US rules without exponents": blanks, either sign, decimal point, group separators.
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles aA, NumberStyles aB) {
    return static_cast<NumberStyles>(static_cast<unsigned>(aA) | static_cast<unsigned>(aB));
}
constexpr NumberStyles operator&(NumberStyles aA, NumberStyles aB) {
    return static_cast<NumberStyles>(static_cast<unsigned>(aA) & static_cast<unsigned>(aB));
}
constexpr NumberStyles operator~(NumberStyles aA) { return static_cast<NumberStyles>(~static_cast<unsigned>(aA)); }
constexpr bool HasStyle(NumberStyles aStyles, NumberStyles aFlag) { return (aStyles & aFlag) == aFlag; }

// Float and double readers; the default style is Number in the invariant culture.
bool TryParseFloat(std::string_view aText, float& aOut, NumberStyles aStyles = NumberStyles::Number,
                   const NumberCulture& aCulture = NumberCulture::Invariant());
bool TryParseDouble(std::string_view aText, double& aOut, NumberStyles aStyles = NumberStyles::Number,
                    const NumberCulture& aCulture = NumberCulture::Invariant());

// Integer readers; the default style is Integer (blanks and a leading sign). With a decimal
// point allowed, only zeros may follow it ("5.00" reads 5, "5.5" does not). Out of range: false.
bool TryParseInt(std::string_view aText, std::int32_t& aOut, NumberStyles aStyles = NumberStyles::Integer,
                 const NumberCulture& aCulture = NumberCulture::Invariant());
bool TryParseInt64(std::string_view aText, std::int64_t& aOut, NumberStyles aStyles = NumberStyles::Integer,
                   const NumberCulture& aCulture = NumberCulture::Invariant());

} // namespace Platform
