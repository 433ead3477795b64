/*
 * Turns the bytes of a TGA file into RGBA texels with the bottom row first. The header fields are
 * checked one by one, then the total size, and the image is allocated and filled only when all of
 * them pass. The copy walks the pixels in stored order and works out each destination from two
 * direction bits.
 */
#include "Platform/Render/TgaReader.h"

#include <cstddef>

namespace Platform {
namespace {
constexpr std::size_t kHeaderSize = 18;

// Reads a little-endian 16-bit value, so the result lies in 0 to 65535: the bytes 0x00 0x01 give
// 256. The caller must have checked that aAt + 1 is inside the span.
int Word(std::span<const std::uint8_t> aBytes, std::size_t aAt) { return aBytes[aAt] | (aBytes[aAt + 1] << 8); }
} // namespace

TgaReadResult ReadTga(std::span<const std::uint8_t> aBytes, std::string_view aFileName) {
    const auto fail = [&](const std::string& aWhy) { return TgaReadResult{std::nullopt, std::string(aFileName) + ": " + aWhy}; };
    if (aBytes.size() < kHeaderSize) return fail("truncated: shorter than a TGA header");
    // The ID field sits between the header and the pixels. Its content is ignored, but its length
    // shifts where the pixels start.
    const std::size_t idLength = aBytes[0];
    if (aBytes[1] != 0) return fail("colour-mapped images are not supported");
    if (aBytes[2] != 2) return fail("only uncompressed true-colour images (type 2) are supported, got type " + std::to_string(aBytes[2]));
    const int width = Word(aBytes, 12);
    const int height = Word(aBytes, 14);
    const int bits = aBytes[16];
    const std::uint8_t descriptor = aBytes[17];
    if (width == 0 || height == 0) return fail("empty image (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    if (bits != 24 && bits != 32) return fail("only 24 or 32 bits per pixel are supported, got " + std::to_string(bits));
    const std::size_t pixelBytes = static_cast<std::size_t>(bits / 8);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A 2 x 2 image at 24 bits with no ID needs 18 + 0 + 4 * 3 = 30 bytes. Extra bytes after the
    // pixels are accepted.
    const std::size_t need = kHeaderSize + idLength + pixels * pixelBytes;
    // Checked before any allocation, so a header cannot ask for more memory than the file holds.
    if (aBytes.size() < need)
        return fail("truncated: " + std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(bits) +
                    " bits needs " + std::to_string(need) + " bytes, the file has " + std::to_string(aBytes.size()));

    // A set bit means the first stored row is the top one. With a height of 4, stored row 0 then
    // lands in row 3.
    const bool topDown = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    TextureData image;
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels * 4);
    const std::uint8_t* src = aBytes.data() + kHeaderSize + idLength;
    for (int row = 0; row < height; ++row) {
        const int destRow = topDown ? height - 1 - row : row;
        for (int col = 0; col < width; ++col) {
            const int destCol = rightToLeft ? width - 1 - col : col;
            const std::uint8_t* p = src + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)) * pixelBytes;
            std::uint8_t* d = image.rgba.data() + (static_cast<std::size_t>(destRow) * static_cast<std::size_t>(width) + static_cast<std::size_t>(destCol)) * 4;
            d[0] = p[2]; // stored as B, G, R(, A)
            d[1] = p[1];
            d[2] = p[0];
            // A 24-bit pixel carries no alpha, so it becomes fully opaque.
            d[3] = pixelBytes == 4 ? p[3] : 255;
        }
    }
    return {std::move(image), {}};
}

} // namespace Platform
