#pragma once
// Locale-free number-to-text with the original runtime's format strings.
//
// Default form (no format, "G", "R"):
//   - integers: plain digits;
//   - float and double: the shortest text that reads back to the same value (a float is
//     shortened as a float: 0.1f -> "0.1", 1/3f -> "0.33333334"); scientific ("1E+15",
//     "1E-05") from 1e15 up and below 1e-4; negative zero writes "0";
//   - NaN and infinities: the culture's symbols ("NaN", "Infinity", "-Infinity");
//   - booleans "True"/"False"; texts as they are (a format is ignored for both).
// Standard formats: Fn (fixed, n decimals, default 2), Nn (as F with group separators),
//   Dn (integers, at least n digits), Xn / xn (integers in hexadecimal, two's complement for
//   negatives, at least n digits), Gn (n significant digits).
// Custom formats: '0' (digit or zero), '#' (digit if any), '.' (decimal separator), ',' (group
//   separator between digit places; right before the decimal point it divides by 1000), '%'
//   (times 100), quoted '...' / "..." and \x literals, any other character as itself. One
//   section only (';' is a literal).
// Rounding to the shown digits goes half away from zero on the value's shortest decimal digits
// (0.125 -> "0.13" with "0.00", 2.5 -> "3" with "F0", -2.5 -> "-3"), as the original runtime
// does; a value that rounds to zero shows no minus sign ("-0.001" with "0.00" -> "0.00").
#include "Platform/Text/FormatArg.h"
#include "Platform/Text/NumberCulture.h"

#include <string>
#include <string_view>

namespace Platform {

// aValue in aFormat, in aCulture (by default the current culture, as C#'s ToString(format)).
std::string ToString(const FormatArg& aValue, std::string_view aFormat = {},
                     const NumberCulture& aCulture = Culture::Current());
std::string ToStringInvariant(const FormatArg& aValue, std::string_view aFormat = {});

// Appends instead of returning (no temporary text).
void AppendFormatted(std::string& aOut, const FormatArg& aValue, std::string_view aFormat,
                     const NumberCulture& aCulture);

} // namespace Platform
