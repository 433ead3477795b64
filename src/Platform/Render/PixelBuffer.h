#pragma once
// An 8-bit RGBA picture read back from a renderer; rows run top to bottom.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Platform {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixel at column x, row y counted from the top; zero outside the picture.
    glm::u8vec4 At(int aX, int aY) const;
    // Writes a binary PPM (colour only). Returns false when the file cannot be written.
    bool WritePpm(const std::string& aPath) const;
};

} // namespace Platform
