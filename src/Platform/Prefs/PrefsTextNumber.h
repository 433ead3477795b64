#pragma once
// How a number read meets an entry that was stored as text. An entry written by another build,
// a tool or a hand edit may hold "1" where an integer 1 was meant; reading it as the default
// instead would make a setting look unset (and a save version look old). A text entry that
// reads cleanly as the asked number is that number: the whole text, no blanks, no thousands
// separators, in the invariant culture; anything else stays the caller's default.
#include <optional>
#include <string_view>

namespace Platform::PrefsTextNumber {

// "-12" -> -12; " 12", "12.0", "1e3", "12x", "" and values outside int -> none.
std::optional<int> ToInt(std::string_view aText);
// "1.5", "-2", "1e3" -> the float; "1,5", "nan", "inf", " 1", "" and overflow -> none.
std::optional<float> ToFloat(std::string_view aText);

} // namespace Platform::PrefsTextNumber
