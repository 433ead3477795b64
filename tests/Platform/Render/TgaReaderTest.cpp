/*
 * Builds TGA files as byte arrays in memory and hands them to ReadTga, which gives back either an
 * image or an error text. The table of cases checks only whether reading succeeds, the size of the
 * pixel buffer and the full wording of the error. The separate test at the end pins the pixel
 * bytes themselves: RGBA order with the bottom row first, whichever row the file stores first.
 */
#include "Platform/Render/TgaReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// A true-colour TGA header for aWidth x aHeight at aBits, then aPixelBytes bytes of a repeating
// B, G, R(, A) ramp.
std::vector<std::uint8_t> Tga(int aWidth, int aHeight, int aBits, std::size_t aPixelBytes, std::uint8_t aDescriptor = 0,
                              std::uint8_t aType = 2) {
    // Zero-filled, so the image ID length and the colour map fields stay 0 and the pixels start
    // right at byte 18.
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = aType;
    bytes[12] = static_cast<std::uint8_t>(aWidth & 0xff);
    bytes[13] = static_cast<std::uint8_t>(aWidth >> 8);
    bytes[14] = static_cast<std::uint8_t>(aHeight & 0xff);
    bytes[15] = static_cast<std::uint8_t>(aHeight >> 8);
    bytes[16] = static_cast<std::uint8_t>(aBits);
    bytes[17] = aDescriptor;
    // Values count up from 10, so in these small images a swapped channel or row shows. The byte
    // count comes from the caller, not from the header sizes, which lets a case be shorter than
    // its header claims.
    for (std::size_t i = 0; i < aPixelBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(10 + i));
    return bytes;
}

struct TgaCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error; // empty: reads
};

class TgaReaderTable : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaReaderTable, ReadsOrSaysWhy) {
    const TgaCase& c = GetParam();
    const TgaReadResult result = ReadTga(c.bytes, "Resources/t.tga");
    if (*c.error) {
        EXPECT_FALSE(result.image);
        // Compared whole, so the path prefix and the numbers in the text are part of what is
        // tested.
        EXPECT_EQ(result.error, c.error);
    } else {
        ASSERT_TRUE(result.image) << result.error;
        EXPECT_EQ(result.image->rgba.size(), static_cast<std::size_t>(result.image->width * result.image->height * 4));
    }
}

// Sizes in the truncation texts include the 18-byte header: 2 x 2 at 3 bytes is 12, so 30 are
// needed, and 18 + 11 = 29 are there. The 65535 x 65535 case needs 65535 * 65535 * 4 + 18 =
// 17179344918 bytes, which a 32-bit size cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, TgaReaderTable,
    ::testing::Values(TgaCase{"Valid24", Tga(2, 1, 24, 6), ""}, TgaCase{"Valid32", Tga(1, 2, 32, 8), ""},
                      TgaCase{"Truncated", Tga(2, 2, 24, 11),
                              "Resources/t.tga: truncated: 2 x 2 at 24 bits needs 30 bytes, the file has 29"},
                      TgaCase{"ShorterThanHeader", std::vector<std::uint8_t>(10, 0),
                              "Resources/t.tga: truncated: shorter than a TGA header"},
                      TgaCase{"ZeroSize", Tga(0, 4, 24, 0), "Resources/t.tga: empty image (0 x 4)"},
                      TgaCase{"WrongDepth", Tga(1, 1, 16, 2), "Resources/t.tga: only 24 or 32 bits per pixel are supported, got 16"},
                      TgaCase{"Compressed", Tga(1, 1, 24, 3, 0, 10),
                              "Resources/t.tga: only uncompressed true-colour images (type 2) are supported, got type 10"},
                      TgaCase{"HugeHeaderSmallFile", Tga(65535, 65535, 32, 4),
                              "Resources/t.tga: truncated: 65535 x 65535 at 32 bits needs 17179344918 bytes, the file has 22"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TgaReader, SwapsToRgbaAndStoresRowsBottomFirst) {
    // Bottom-up file (descriptor 0): the first stored row is the bottom one.
    const TgaReadResult bottomUp = ReadTga(Tga(1, 2, 32, 8), "b.tga");
    ASSERT_TRUE(bottomUp.image);
    EXPECT_EQ(bottomUp.image->rgba, (std::vector<std::uint8_t>{12, 11, 10, 13, 16, 15, 14, 17}));
    // Top-down file (descriptor bit 5): the first stored row is the top one; 24 bits read opaque.
    const TgaReadResult topDown = ReadTga(Tga(1, 2, 24, 6, 0x20), "t.tga");
    ASSERT_TRUE(topDown.image);
    // The stored rows are 10 11 12 and 13 14 15. The second is the bottom one, so it comes out
    // first, reversed to 15 14 13.
    EXPECT_EQ(topDown.image->rgba, (std::vector<std::uint8_t>{15, 14, 13, 255, 12, 11, 10, 255}));
}

} // namespace
