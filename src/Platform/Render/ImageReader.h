#pragma once
// Reads the image files our textures use (see docs/formats.md): PNG, and uncompressed true-colour
// TGA (image type 2, no colour map) with 24 or 32 bits per pixel, stored from the bottom or the
// top row, left to right or right to left. The pixels are decoded by stb_image; what our format
// promises beyond it (the TGA subset, a file at least as long as its header says, a bounded
// size) is checked first. Anything else is refused with the reason.
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Result.h"
#include "Platform/Render/TextureData.h"

#include <string_view>

namespace Platform {

// Sides longer than this are refused before anything is decoded, so no header can ask for an
// image far larger than a texture is.
inline constexpr int kMaxImageSide = 8192;

// Pure read, no logging (the loader logs the error, "<file>: <why>").
Result<TextureData> ReadImage(ByteSpan aBytes, std::string_view aFileName);

} // namespace Platform
