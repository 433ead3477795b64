/*
 * Checks that a texture's rectangle keeps the given corner unscaled and takes the texture's size
 * times the scale: 64 by 32 at 0.5 gives 32 by 16, still at corner 1, 2.
 */
#include "Libraries/Hivekit/Extensions/TextureExtension.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureExtension, GetRectIsTheTextureSizeTimesTheScaleAtTheGivenCorner) {
    Platform::TextureData data;
    data.width = 64;
    data.height = 32;
    data.rgba.assign(64 * 32 * 4, 0);
    const Platform::Texture texture(data);
    namespace TE = Hivekit::Extensions::TextureExtension;
    EXPECT_EQ(TE::GetRect(texture), (Platform::Rect{0, 0, 64, 32}));
    EXPECT_EQ(TE::GetRect(texture, 5, -3), (Platform::Rect{5, -3, 64, 32}));
    EXPECT_EQ(TE::GetRect(texture, 1, 2, 0.5f), (Platform::Rect{1, 2, 32, 16}));
    EXPECT_EQ(TE::GetRect(texture, 0, 0, 0), (Platform::Rect{0, 0, 0, 0}));
}

} // namespace
