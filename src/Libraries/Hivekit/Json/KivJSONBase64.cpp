/*
 * Converts between bytes and Base64 text by packing each group of three bytes into 24 bits and
 * cutting those into four 6-bit values, or the reverse. Encode looks the characters up in the
 * alphabet, and Decode maps them back through Sextet, which gives -1 for anything else. Empty
 * input gives empty output both ways.
 */
#include "Libraries/Hivekit/Json/KivJSONBase64.h"

#include <cstdint>
#include <stdexcept>

namespace Hivekit::Json::KivJSONBase64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char aChar) {
    if (aChar >= 'A' && aChar <= 'Z') return aChar - 'A';
    if (aChar >= 'a' && aChar <= 'z') return aChar - 'a' + 26;
    if (aChar >= '0' && aChar <= '9') return aChar - '0' + 52;
    if (aChar == '+') return 62;
    if (aChar == '/') return 63;
    return -1;
}
} // namespace

std::string Encode(std::span<const std::byte> aBytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((aBytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < aBytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, aBytes.size() - i);
        std::uint32_t group = 0;
        // Missing bytes of the last group count as zero, so the shifts below stay the same for
        // every group.
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<std::uint32_t>(aBytes[i + k]) : 0u);
        // n bytes give n + 1 characters and the rest is padding: the single byte 0x4D makes the
        // group 0x4D0000, written as "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::vector<std::byte> Decode(std::string_view aText) {
    if (aText.size() % 4 != 0) throw std::runtime_error("KivJSON Base64: Invalid length.");
    std::vector<std::byte> out;
    out.reserve(aText.size() / 4 * 3);
    for (std::size_t i = 0; i < aText.size(); i += 4) {
        const bool last = i + 4 == aText.size();
        std::size_t padding = 0;
        // Padding is recognised only at the end of the last group; an "=" anywhere else reaches
        // Sextet and throws.
        if (last && aText[i + 3] == '=') padding = aText[i + 2] == '=' ? 2 : 1;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = k < 4 - padding ? Sextet(aText[i + k]) : 0;
            if (value < 0) throw std::runtime_error("KivJSON Base64: Invalid character.");
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each padding character drops one byte, so "TQ==" gives back only 0x4D.
        for (std::size_t k = 0; k < 3 - padding; ++k) out.push_back(static_cast<std::byte>((group >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

} // namespace Hivekit::Json::KivJSONBase64
