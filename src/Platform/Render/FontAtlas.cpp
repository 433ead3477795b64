/*
 * Finds a font file, renders its glyphs with FreeType, packs them into one 8-bit image and looks
 * them up to measure text. Load works in two passes: the first renders each code point, records
 * its metrics and assigns its place in a row; the second copies the bitmaps and computes uvs once
 * the final height is known. Find and Measure read the glyph table that Load fills, and sizes are
 * scaled from the pixel size Load settled on.
 */
#include "Platform/Render/FontAtlas.h"

#include "Platform/Render/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Platform {
namespace {

constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype",
};
constexpr const char* kFontFile = "DejaVuSans.ttf";

} // namespace

std::string FontAtlas::FindDefaultFont() {
    std::error_code ec;
    // A set, non-empty variable decides alone: if it names no regular file the result is empty,
    // and the system folders are not tried. The error_code overload keeps a failed file check from
    // throwing.
    if (const char* env = std::getenv("STUBWERK_FONT"); env && *env) {
        if (std::filesystem::is_regular_file(env, ec)) return env;
        return {};
    }
    for (const char* folder : kFontFolders) {
        const std::filesystem::path p = std::filesystem::path(folder) / kFontFile;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string FontAtlas::MissingFontMessage() {
    std::string folders;
    for (const char* folder : kFontFolders) folders += std::string(folders.empty() ? "" : ", ") + folder;
    return std::string("HUD font not found: looked for ") + kFontFile + " in " + folders +
           " (install the Debian package fonts-dejavu-core, or set STUBWERK_FONT to a .ttf file)";
}

Result<void> FontAtlas::Load(const std::string& aPath, int aPixelSize) {
    // Cleared first, so a load that fails leaves IsLoaded() false even after an earlier success.
    _loaded = false;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return Fail("FreeType could not start");
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, &FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, aPath.c_str(), 0, &face) != 0) return Fail("cannot read the font " + aPath);
    // Declared after the library's owner, so it is destroyed first: the face must go before the
    // library that made it.
    std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceOwner(face, &FT_Done_Face);
    const int size = std::clamp(aPixelSize, 8, 128);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));

    // Shelf packing into a fixed-width atlas; rows grow downwards.
    _width = 1024;
    const int pad = 1;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * 4, 0);
    // Glyphs start right of the white block, and the first row counts as at least 4 high so that
    // the next row clears it.
    int x = 4 + pad, y = 0, rowHeight = 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) pixels[static_cast<std::size_t>(r * _width + c)] = 255; // the white block

    struct Placed {
        int x, y;
    };
    std::array<Placed, kLastCodePoint - kFirstCodePoint + 1> placed{};
    std::vector<std::vector<std::uint8_t>> bitmaps(placed.size());
    for (int cp = kFirstCodePoint; cp <= kLastCodePoint; ++cp) {
        const auto i = static_cast<std::size_t>(cp - kFirstCodePoint);
        Glyph& g = _glyphs[i];
        g = {};
        if (FT_Load_Char(face, static_cast<FT_ULong>(cp), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        // FreeType loads the font's missing-glyph box for an unmapped code point without an error,
        // so the character map is asked too. Such glyphs stay not present.
        if (FT_Get_Char_Index(face, static_cast<FT_ULong>(cp)) == 0 && cp != ' ') continue;
        const int w = static_cast<int>(slot->bitmap.width);
        const int h = static_cast<int>(slot->bitmap.rows);
        g.present = true;
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        // Advances come in 64ths of a pixel: 1856 becomes 29.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        // A blank glyph such as the space keeps its advance but takes no room in the atlas.
        if (w == 0 || h == 0) continue;
        if (x + w + pad > _width) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        placed[i] = {x, y};
        // Copied now because the next FT_Load_Char reuses the slot's buffer; source rows are pitch
        // bytes apart, not w.
        bitmaps[i].resize(static_cast<std::size_t>(w * h));
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                bitmaps[i][static_cast<std::size_t>(row * w + col)] =
                    slot->bitmap.buffer[row * slot->bitmap.pitch + col];
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    // The smallest power of two that holds the last row: 146 needed rows give 256.
    _height = 1;
    while (_height < y + rowHeight + pad) _height *= 2;
    pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Glyph& g = _glyphs[i];
        if (bitmaps[i].empty()) continue;
        const int w = static_cast<int>(g.size.x), h = static_cast<int>(g.size.y);
        for (int row = 0; row < h; ++row)
            std::copy_n(bitmaps[i].begin() + row * w, w,
                        pixels.begin() + static_cast<std::ptrdiff_t>((placed[i].y + row) * _width + placed[i].x));
        g.uvMin = {static_cast<float>(placed[i].x) / static_cast<float>(_width),
                   static_cast<float>(placed[i].y) / static_cast<float>(_height)};
        g.uvMax = {static_cast<float>(placed[i].x + w) / static_cast<float>(_width),
                   static_cast<float>(placed[i].y + h) / static_cast<float>(_height)};
    }
    // The middle of the 4x4 block, so linear filtering blends white texels only.
    _whiteUv = {2.0f / static_cast<float>(_width), 2.0f / static_cast<float>(_height)};
    _pixels = std::move(pixels);
    _pixelSize = size;
    _loaded = true;
    return {};
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t aCodePoint) const {
    const auto cp = static_cast<std::uint32_t>(aCodePoint);
    if (cp >= static_cast<std::uint32_t>(kFirstCodePoint) && cp <= static_cast<std::uint32_t>(kLastCodePoint)) {
        const Glyph& g = _glyphs[cp - kFirstCodePoint];
        if (g.present) return g;
    }
    // Without a '?' in the font this is an empty glyph with no advance.
    return _glyphs[static_cast<std::size_t>('?' - kFirstCodePoint)];
}

float FontAtlas::Measure(std::string_view aText, float aPixelSize) const {
    if (!_loaded || _pixelSize <= 0) return 0.0f;
    float width = 0.0f;
    for (std::size_t pos = 0; pos < aText.size();) width += Find(Utf8::Next(aText, pos)).advance;
    // An advance sum of 96 from a 48 pixel atlas measures 48 at size 24.
    return width * aPixelSize / static_cast<float>(_pixelSize);
}

} // namespace Platform
