/*
 * Decodes a PNG or TGA held in memory into a four-channel image, or returns a reason prefixed with
 * the file name. The PNG signature picks the path: without it, the bytes must first pass the TGA
 * header check. stb_image then reports the dimensions, so the size limit is applied before the
 * full decode. The decoded rows are finally copied in reverse order, and mirrored TGA rows are
 * turned round in place.
 */
#include "Platform/Render/ImageReader.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace Platform {
namespace {

constexpr std::size_t kTgaHeaderSize = 18;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int Byte(ByteSpan aBytes, std::size_t aAt) { return std::to_integer<int>(aBytes[aAt]); }
// Little-endian, low byte first: bytes 0x00 0x02 give 512. Neither this nor Byte checks bounds, so
// the caller must have checked the size.
int Word(ByteSpan aBytes, std::size_t aAt) { return Byte(aBytes, aAt) | (Byte(aBytes, aAt + 1) << 8); }

bool IsPng(ByteSpan aBytes) {
    // The size test comes first, so a shorter span is never read past its end.
    return aBytes.size() >= sizeof kPngSignature && std::memcmp(aBytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// The TGA subset of our format, checked on the header before any pixel is decoded.
Result<void> CheckTgaHeader(ByteSpan aBytes) {
    // Covers every fixed header offset read below, and also byte 17, which ReadImage reads later
    // for the mirror bit.
    if (aBytes.size() < kTgaHeaderSize) return Fail("truncated: shorter than a TGA header");
    const std::size_t idLength = static_cast<std::size_t>(Byte(aBytes, 0));
    if (Byte(aBytes, 1) != 0) return Fail("colour-mapped images are not supported");
    if (Byte(aBytes, 2) != 2)
        return Fail("only uncompressed true-colour images (type 2) are supported, got type " + std::to_string(Byte(aBytes, 2)));
    const int width = Word(aBytes, 12);
    const int height = Word(aBytes, 14);
    const int bits = Byte(aBytes, 16);
    if (width == 0 || height == 0) return Fail("empty image (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    if (bits != 24 && bits != 32) return Fail("only 24 or 32 bits per pixel are supported, got " + std::to_string(bits));
    // Widened before multiplying: two 16-bit sides can give a product too large for an int.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The ID field sits between header and pixels. A 2 x 2 image at 24 bits with no ID needs 18 +
    // 0 + 4 * 3 = 30 bytes; extra trailing bytes are accepted.
    const std::size_t need = kTgaHeaderSize + idLength + pixels * static_cast<std::size_t>(bits / 8);
    // A header cannot ask for more memory than the file holds.
    if (aBytes.size() < need)
        return Fail("truncated: " + std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(bits) +
                    " bits needs " + std::to_string(need) + " bytes, the file has " + std::to_string(aBytes.size()));
    return {};
}

} // namespace

Result<TextureData> ReadImage(ByteSpan aBytes, std::string_view aFileName) {
    const auto fail = [&](const std::string& aWhy) { return Fail(std::string(aFileName) + ": " + aWhy); };
    const bool png = IsPng(aBytes);
    if (!png) {
        if (Result<void> header = CheckTgaHeader(aBytes); !header) return fail(header.error());
    }
    // stb_image takes the length as an int, so this must precede the cast below.
    if (aBytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("larger than 2 GiB");
    const auto* data = reinterpret_cast<const stbi_uc*>(aBytes.data());
    const int length = static_cast<int>(aBytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(std::string("not a PNG or TGA image: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0) return fail("empty image (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return fail(std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                    std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide));

    // The final 4 forces RGBA output whatever the file stores, which rowBytes relies on; channels
    // still receives the file's own count. The deleter frees the pixels on every return path.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                           stbi_image_free);
    if (!pixels) return fail(std::string(png ? "not a readable PNG image: " : "not a readable TGA image: ") + stbi_failure_reason());

    // stb hands rows top first; ours are bottom first. It ignores the TGA's right-to-left bit.
    const bool mirrored = !png && (Byte(aBytes, 17) & 0x10) != 0;
    TextureData image;
    image.width = width;
    image.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const stbi_uc* source = pixels.get() + static_cast<std::size_t>(row) * rowBytes;
        // With height 3, source row 0 lands in row 2 and row 1 stays in the middle.
        std::uint8_t* dest = image.rgba.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
        std::memcpy(dest, source, rowBytes);
        if (mirrored) {
            // Swaps whole four-byte pixels inward from both ends: width 5 swaps 0 with 4 and 1
            // with 3, leaving 2 alone.
            for (int left = 0, right = width - 1; left < right; ++left, --right)
                std::swap_ranges(dest + left * 4, dest + left * 4 + 4, dest + right * 4);
        }
    }
    return image;
}

} // namespace Platform
