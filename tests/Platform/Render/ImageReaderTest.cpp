/*
 * Checks that ReadImage turns TGA and PNG bytes into RGBA pixels stored bottom row first, or
 * returns an error text that starts with the given path. Inputs are built in memory, TGA files by
 * a small writer and PNG files from literal bytes. A table of cases covers which input is accepted
 * and the exact message for the rest, checking only the buffer size on success. The separate tests
 * after it compare channel and pixel order byte by byte.
 */
#include "Platform/Render/ImageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Takes ints because plain numbers do not convert to std::byte implicitly; the cast keeps the low
// eight bits.
std::vector<std::byte> Bytes(std::initializer_list<int> aValues) {
    std::vector<std::byte> out;
    for (const int v : aValues) out.push_back(static_cast<std::byte>(v));
    return out;
}

// A true-colour TGA header for aWidth x aHeight at aBits, then aPixelBytes bytes of a repeating
// B, G, R(, A) ramp.
std::vector<std::byte> Tga(int aWidth, int aHeight, int aBits, std::size_t aPixelBytes, std::uint8_t aDescriptor = 0,
                           std::uint8_t aType = 2) {
    // The header is 18 bytes; fields not set below stay zero, which means no image ID and no
    // colour map to skip before the pixels.
    std::vector<std::byte> bytes(18, std::byte{0});
    bytes[2] = std::byte{aType};
    // Sizes are 16-bit, low byte first: 8193 (0x2001) is stored as 0x01, 0x20.
    bytes[12] = static_cast<std::byte>(aWidth & 0xff);
    bytes[13] = static_cast<std::byte>(aWidth >> 8);
    bytes[14] = static_cast<std::byte>(aHeight & 0xff);
    bytes[15] = static_cast<std::byte>(aHeight >> 8);
    bytes[16] = static_cast<std::byte>(aBits);
    bytes[17] = std::byte{aDescriptor};
    // The count is independent of the size in the header, so a case can ask for too few bytes.
    // Values wrap past 255 in long images.
    for (std::size_t i = 0; i < aPixelBytes; ++i) bytes.push_back(static_cast<std::byte>(10 + i));
    return bytes;
}

// 2 x 2 RGBA, 8 bits a channel: top row red, green; bottom row blue, half-transparent white.
const std::vector<std::byte> kPng = Bytes(
    {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
     0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
     0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
     0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82});
// A PNG header only, saying 9000 x 9000.
const std::vector<std::byte> kHugePng =
    Bytes({0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x23, 0x28, 0x00, 0x00, 0x23, 0x28, 0x08, 0x06, 0x00, 0x00, 0x00, 0x6d, 0xd5, 0x72, 0xba});

struct ImageCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::byte> bytes;
    const char* error; // empty: reads
};

class ImageReaderTable : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageReaderTable, ReadsOrSaysWhy) {
    const ImageCase& c = GetParam();
    // The PNG cases go in under this .tga path too, so the format has to come from the bytes and
    // not from the extension.
    const Result<TextureData> result = ReadImage(c.bytes, "Resources/t.tga");
    if (*c.error) {
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
    } else {
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result->rgba.size(), static_cast<std::size_t>(result->width * result->height * 4));
    }
}

// Truncated needs 18 + 2 * 2 * 3 = 30 bytes and gets 29. HugeHeaderSmallFile needs 18 + 65535 *
// 65535 * 4 bytes, which overflows 32 bits, so the sum must be done wider. It also breaks the 8192
// limit but expects the truncation message, so for TGA that check comes first;
// TgaLargerThanATexture therefore supplies all its pixels to reach the limit. TruncatedPng is cut
// inside the compressed pixel data.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageReaderTable,
    ::testing::Values(ImageCase{"Valid24", Tga(2, 1, 24, 6), ""}, ImageCase{"Valid32", Tga(1, 2, 32, 8), ""},
                      ImageCase{"Truncated", Tga(2, 2, 24, 11),
                                "Resources/t.tga: truncated: 2 x 2 at 24 bits needs 30 bytes, the file has 29"},
                      ImageCase{"ShorterThanHeader", std::vector<std::byte>(10, std::byte{0}),
                                "Resources/t.tga: truncated: shorter than a TGA header"},
                      ImageCase{"ZeroSize", Tga(0, 4, 24, 0), "Resources/t.tga: empty image (0 x 4)"},
                      ImageCase{"WrongDepth", Tga(1, 1, 16, 2), "Resources/t.tga: only 24 or 32 bits per pixel are supported, got 16"},
                      ImageCase{"Compressed", Tga(1, 1, 24, 3, 0, 10),
                                "Resources/t.tga: only uncompressed true-colour images (type 2) are supported, got type 10"},
                      ImageCase{"HugeHeaderSmallFile", Tga(65535, 65535, 32, 4),
                                "Resources/t.tga: truncated: 65535 x 65535 at 32 bits needs 17179344918 bytes, the file has 22"},
                      ImageCase{"TgaLargerThanATexture", Tga(8193, 1, 24, 8193 * 3),
                                "Resources/t.tga: 8193 x 1 is larger than 8192 x 8192"},
                      ImageCase{"Png", kPng, ""},
                      ImageCase{"HugePngHeader", kHugePng, "Resources/t.tga: 9000 x 9000 is larger than 8192 x 8192"},
                      ImageCase{"TruncatedPng", std::vector<std::byte>(kPng.begin(), kPng.begin() + 50),
                                "Resources/t.tga: not a readable PNG image: outofdata"},
                      ImageCase{"PngSignatureOnly", std::vector<std::byte>(kPng.begin(), kPng.begin() + 8),
                                "Resources/t.tga: not a PNG or TGA image: unknown image type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageReader, SwapsToRgbaAndStoresRowsBottomFirst) {
    // Bottom-up file (descriptor 0): the first stored row is the bottom one.
    const Result<TextureData> bottomUp = ReadImage(Tga(1, 2, 32, 8), "b.tga");
    ASSERT_TRUE(bottomUp);
    // File bytes 10, 11, 12, 13 are B, G, R, A and become 12, 11, 10, 13; the row order is
    // unchanged.
    EXPECT_EQ(bottomUp->rgba, (std::vector<std::uint8_t>{12, 11, 10, 13, 16, 15, 14, 17}));
    // Top-down file (descriptor bit 5): the first stored row is the top one; 24 bits read opaque.
    const Result<TextureData> topDown = ReadImage(Tga(1, 2, 24, 6, 0x20), "t.tga");
    ASSERT_TRUE(topDown);
    // The second stored row (13, 14, 15) is the bottom one, so it comes out first.
    EXPECT_EQ(topDown->rgba, (std::vector<std::uint8_t>{15, 14, 13, 255, 12, 11, 10, 255}));
    // Right to left (descriptor bit 4): the first stored pixel is the rightmost.
    const Result<TextureData> mirrored = ReadImage(Tga(2, 1, 24, 6, 0x10), "m.tga");
    ASSERT_TRUE(mirrored);
    // Same bytes as the top-down case, but here two columns swap within one row.
    EXPECT_EQ(mirrored->rgba, (std::vector<std::uint8_t>{15, 14, 13, 255, 12, 11, 10, 255}));
}

TEST(ImageReader, PngRowsAreStoredBottomFirstWithTheirAlpha) {
    const Result<TextureData> image = ReadImage(kPng, "p.png");
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // PNG stores the top row first, so the rows are flipped. White keeps 255 beside alpha 128:
    // colour is not premultiplied.
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 128, // bottom: blue, white
                                                      255, 0, 0, 255, 0, 255, 0, 255}));  // top: red, green
}

} // namespace
