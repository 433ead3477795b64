/*
 * Checks text from bytes to measured glyphs: UTF-8 decoding, then the choice of a font file, then
 * rasterising and measuring with it. The font tests share the process environment, so the override
 * test puts the variable back for the later lookup.
 */
#include "Platform/Render/FontAtlas.h"
#include "Platform/Render/Utf8.h"

#include "Support/MachineSkip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Platform;

TEST(Utf8, DecodesAndReplacesMalformedBytesOneAtATime) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    // Some literals are split because a hex escape would otherwise take the following "a" as
    // another digit.
    const Case cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", U"\u00E9\u20AC"},
        {"four bytes", "\xF0\x9F\x99\x82", U"\U0001F642"},
        {"stray continuation", "\x80" "a", U"\uFFFDa"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"broken sequence", "\xC3" "a", U"\uFFFDa"},
    };
    for (const Case& c : cases) {
        std::u32string out;
        // Next moves pos forward itself, so the loop ends only if malformed input also consumes a
        // byte. "a\xE2\x82" takes three calls and gives three code points.
        for (std::size_t pos = 0; pos < c.text.size();) out += Utf8::Next(c.text, pos);
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(Utf8::CountCodePoints(c.text), c.expected.size()) << c.name;
    }
}

TEST(FontAtlas, MissingFontMessageNamesThePackage) {
    EXPECT_NE(FontAtlas::MissingFontMessage().find("fonts-dejavu-core"), std::string::npos);
}

TEST(FontAtlas, AnOverrideThatDoesNotExistFindsNothing) {
    std::optional<std::string> old;
    // Copied into a string because setenv may invalidate the pointer from getenv.
    if (const char* v = std::getenv("STUBWERK_FONT")) old = v;
    setenv("STUBWERK_FONT", "/nonexistent/font.ttf", 1);
    // A bad override must give an empty path, not fall back to an installed font.
    EXPECT_EQ(FontAtlas::FindDefaultFont(), "");
    if (old) setenv("STUBWERK_FONT", old->c_str(), 1);
    else unsetenv("STUBWERK_FONT");
}

// The atlas is loaded at 32, so "AA" measured at 64 is two letters at twice the size: four
// advances of 'A'.
TEST(FontAtlas, RasterisesLatinGlyphsAndMeasuresText) {
    const std::string path = FontAtlas::FindDefaultFont();
    if (path.empty()) MACHINE_SKIP() << FontAtlas::MissingFontMessage();
    FontAtlas atlas;
    const Result<void> loaded = atlas.Load(path, 32);
    ASSERT_TRUE(loaded) << loaded.error();
    // One element per pixel.
    EXPECT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width() * atlas.height()));
    const FontAtlas::Glyph& a = atlas.Find(U'A');
    EXPECT_TRUE(a.present);
    EXPECT_GT(a.size.x, 0.0f);
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_LE(a.uvMax.x, 1.0f);
    EXPECT_LE(a.uvMax.y, 1.0f);
    EXPECT_TRUE(atlas.Find(U'\u00E9').present);
    // Outside the atlas: drawn as '?'.
    EXPECT_EQ(atlas.Find(U'\u4E00').advance, atlas.Find(U'?').advance);
    // Scales linearly with the requested size.
    EXPECT_FLOAT_EQ(atlas.Measure("AA", 64.0f), 4.0f * a.advance);
    EXPECT_EQ(atlas.Measure("", 64.0f), 0.0f);
    EXPECT_EQ(atlas.Load("/nonexistent/font.ttf", 32).error(), "cannot read the font /nonexistent/font.ttf");
}
