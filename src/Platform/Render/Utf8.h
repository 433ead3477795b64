#pragma once
// Minimal UTF-8 decoding for HUD text. Malformed bytes decode as U+FFFD one byte at a time, so a
// bad string still renders (as replacement glyphs) instead of stalling or reading past the end.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform::Utf8 {

// Decodes the code point at aText[aPos] and advances aPos past it (by at least one byte).
char32_t Next(std::string_view aText, std::size_t& aPos);
std::size_t CountCodePoints(std::string_view aText);

} // namespace Platform::Utf8
