/*
 * Builds a GUID text from sixteen random bytes, overwriting the bits that mark version and variant
 * before printing them as hexadecimal.
 */
#include "Libraries/Hivekit/Json/KivJSONGuid.h"

#include <cstdint>
#include <random>

namespace Hivekit::Json::KivJSONGuid {

std::string NewText() {
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device device;
    std::uint8_t bytes[16];
    for (std::size_t i = 0; i < 16; i += 4) {
        // Each call supplies four bytes, so the device is asked four times.
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1
    std::string text;
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0xF];
    }
    return text;
}

} // namespace Hivekit::Json::KivJSONGuid
