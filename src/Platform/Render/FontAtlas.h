#pragma once
// HUD glyphs rasterised once by FreeType into a single-channel atlas (Latin-1, one size), and the
// layout of a string against it. CPU only: the GL backend uploads Pixels() as a texture.
// Code points the atlas lacks draw as '?'. The atlas keeps a small white block at (0,0) so plain
// HUD rectangles can share the text shader and texture.
#include "Platform/Core/Result.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class FontAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f}; // atlas coordinates, v down from the top row
        glm::vec2 size{0.0f};               // pixels at the atlas size
        glm::vec2 bearing{0.0f};            // left and top offsets from the pen on the baseline
        float advance = 0.0f;
        bool present = false;
    };

    static constexpr int kFirstCodePoint = 32;
    static constexpr int kLastCodePoint = 255;

    // Finds the HUD font: $STUBWERK_FONT if set, else DejaVu Sans in the usual system folders.
    // Empty when none exists.
    static std::string FindDefaultFont();
    // The message to show when FindDefaultFont() came back empty.
    static std::string MissingFontMessage();

    // Rasterises the font at aPixelSize; fails with the reason when the font does not read.
    Result<void> Load(const std::string& aPath, int aPixelSize);
    bool IsLoaded() const { return _loaded; }

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    int pixelSize() const { return _pixelSize; }
    glm::vec2 WhiteUv() const { return _whiteUv; }

    const Glyph& Find(char32_t aCodePoint) const;
    // Width of aText at aPixelSize (the glyphs are scaled from the atlas size).
    float Measure(std::string_view aText, float aPixelSize) const;

private:
    bool _loaded = false;
    int _width = 0;
    int _height = 0;
    int _pixelSize = 0;
    std::vector<std::uint8_t> _pixels;
    std::array<Glyph, kLastCodePoint - kFirstCodePoint + 1> _glyphs{};
    glm::vec2 _whiteUv{0.0f};
};

} // namespace Platform
