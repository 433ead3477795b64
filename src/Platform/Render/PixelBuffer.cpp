/*
 * Looks up single pixels with bounds checks and writes the picture as a PPM, dropping alpha.
 */
#include "Platform/Render/PixelBuffer.h"

#include <cstdio>
#include <memory>

namespace Platform {

glm::u8vec4 PixelBuffer::At(int aX, int aY) const {
    if (aX < 0 || aY < 0 || aX >= width || aY >= height) return glm::u8vec4(0);
    // Four bytes a pixel, row after row: at width 10, pixel (3, 2) starts at byte 92.
    const std::size_t i = (static_cast<std::size_t>(aY) * static_cast<std::size_t>(width) + static_cast<std::size_t>(aX)) * 4;
    // Guards against rgba holding fewer bytes than width and height call for.
    if (i + 3 >= rgba.size()) return glm::u8vec4(0);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool PixelBuffer::WritePpm(const std::string& aPath) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(aPath.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::u8vec4 p = At(x, y);
            const unsigned char rgb[3] = {p.x, p.y, p.z};
            if (std::fwrite(rgb, 1, 3, file.get()) != 3) return false;
        }
    return true;
}

} // namespace Platform
