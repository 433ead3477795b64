// The one strong-handle template behind the render and audio handles.
#include "Platform/Core/StrongHandle.h"
#include "Platform/Audio/AudioHandles.h"
#include "Platform/Render/RenderHandles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

using namespace Platform;

// Handles of different tables never mix, and a plain number is never taken for a handle.
static_assert(!std::is_convertible_v<MeshHandle, TextureHandle>);
static_assert(!std::is_convertible_v<AudioClipHandle, AudioSourceHandle>);
static_assert(!std::is_same_v<MeshHandle, AudioClipHandle>);
static_assert(!std::is_convertible_v<std::uint32_t, MeshHandle>);
static_assert(!std::is_convertible_v<MeshHandle, bool>, "the test for none is explicit");
static_assert(sizeof(MeshHandle) == sizeof(std::uint32_t));

TEST(StrongHandle, ZeroIsNoneAndHandlesCompareByIndex) {
    EXPECT_FALSE(TextureHandle{});
    EXPECT_EQ(TextureHandle{}, TextureHandle{0});
    EXPECT_TRUE(TextureHandle{3});
    EXPECT_EQ(AudioSourceHandle{3}, AudioSourceHandle{3});
    EXPECT_NE(AudioSourceHandle{3}, AudioSourceHandle{4});
}

} // namespace
