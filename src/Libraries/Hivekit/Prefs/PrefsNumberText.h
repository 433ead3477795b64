#pragma once
// Number text of the preferences serializer and its colour helpers, on the platform's
// locale-free number text. Writing follows the current culture (its decimal separator);
// reading floats follows fixed rules that accept what any culture wrote.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hivekit::Prefs::PrefsNumberText {

// Shortest text that reads back as the same float, in fixed notation (never an exponent),
// with the current culture's decimal separator.
std::string FormatFloat(float aValue);
// Decimal digits in the current culture.
std::string FormatInteger(std::int64_t aValue);

// Decimal integer in the current culture: optional surrounding white space, optional leading
// sign, digits only. None when the text does not read or does not fit in 64 bits.
std::optional<std::int64_t> ParseInteger(std::string_view aText);

// Every "," becomes "."; then en-US number rules: surrounding white space, one sign leading or
// trailing, one decimal point, a "$" currency sign leading or trailing; no exponent, no
// parentheses. 0 when the text does not read or is too large for a float.
float ParseInvariantFloat(std::string_view aText);

// A float in the current culture's own rules (its separators; exponents allowed); none when
// the text does not read.
std::optional<float> ParseCultureFloat(std::string_view aText);

} // namespace Hivekit::Prefs::PrefsNumberText
