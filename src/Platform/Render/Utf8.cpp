/*
 * Decodes UTF-8 one code point at a time, moving a caller-held position forward.
 */
#include "Platform/Render/Utf8.h"

namespace Platform::Utf8 {

char32_t Next(std::string_view aText, std::size_t& aPos) {
    constexpr char32_t kReplacement = 0xFFFD;
    // At the end the position stays put and 0 is returned. A NUL byte also decodes to 0, so loops
    // must test the position.
    if (aPos >= aText.size()) return 0;
    const auto lead = static_cast<unsigned char>(aText[aPos]);
    int extra;
    char32_t cp;
    if (lead < 0x80) { ++aPos; return lead; }
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else { ++aPos; return kReplacement; }
    // For the two bytes E2 82 at position 0, 0 + 2 >= 2 holds, so only E2 is skipped.
    if (aPos + static_cast<std::size_t>(extra) >= aText.size()) { // truncated sequence
        ++aPos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(aText[aPos + static_cast<std::size_t>(i)]);
        // The offending byte is left for the next call: C3 41 gives U+FFFD, then 'A'.
        if ((c & 0xC0) != 0x80) { ++aPos; return kReplacement; }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    aPos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::size_t CountCodePoints(std::string_view aText) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < aText.size(); ++count) Next(aText, pos);
    return count;
}

} // namespace Platform::Utf8
