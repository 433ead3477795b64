#pragma once
// Reads the image files our textures use ("Resources/<path>.tga", see docs/formats.md):
// uncompressed true-colour TGA (image type 2, no colour map) with 24 or 32 bits per pixel,
// stored from the bottom or the top row. Anything else, or a file shorter than its header
// says, is refused.
#include "Platform/Render/TextureData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

struct TgaReadResult {
    std::optional<TextureData> image;
    std::string error; // "<file>: <why>" when image is empty
};

// Pure parse, no logging (the loader logs the error).
TgaReadResult ReadTga(std::span<const std::uint8_t> aBytes, std::string_view aFileName);

} // namespace Platform
