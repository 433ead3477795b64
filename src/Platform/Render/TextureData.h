#pragma once
// CPU-side RGBA image: what a backend uploads once and then samples by handle.
#include <cstdint>
#include <vector>

namespace Platform {

struct TextureData {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes (R, G, B, A), rows from the bottom up: texture coordinate (0, 0)
    // is the first texel.
    std::vector<std::uint8_t> rgba;
};

} // namespace Platform
