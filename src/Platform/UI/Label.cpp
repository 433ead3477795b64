/*
 * Lays out styled text and emits one textured quad per visible glyph, two where bold is imitated.
 * A text change only marks the parsed runs stale; Populate then goes from runs to glyphs with
 * advances, to lines, to a vertical position, to quads. Each glyph carries its run's index, so the
 * last step can look up style and colour again after line breaking. Runs, glyphs and lines sit in
 * mutable members that const calls overwrite, so one label can't be drawn from two threads at
 * once.
 */
#include "Platform/UI/Label.h"

#include "Platform/Render/Utf8.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFonts.h"
#include "Platform/UI/UiMeshBuilder.h"

#include <algorithm>

namespace Platform::UI {
namespace {

// DejaVu Sans's vertical metrics, in ems.
constexpr float kAscent = 0.928f;
constexpr float kLineHeight = 1.164f;
constexpr float kItalicSlant = 0.21f;     // top edge shift per unit of glyph height
constexpr float kFauxBoldOffset = 0.035f; // ems, when the bold face is missing

} // namespace

void Label::setText(std::string_view aText) {
    if (aText == _text) return;
    _text.assign(aText);
    _parsed = false;
}

void Label::setRichText(bool aRich) {
    if (aRich == _richText) return;
    _richText = aRich;
    _parsed = false;
}

const std::vector<TextRun>& Label::runs() const {
    if (!_parsed) {
        _parsed = true;
        if (_richText) {
            ParseRichText(_text, _runs);
        } else {
            _runs.clear();
            // Runs hold byte offsets into _text; empty text gives no run, which ends Populate
            // early.
            if (!_text.empty()) _runs.push_back(TextRun{0, _text.size()});
        }
    }
    return _runs;
}

void Label::Populate(UiMeshBuilder& aBuilder, const Color& aColor) const {
    const std::vector<TextRun>& textRuns = runs();
    if (textRuns.empty()) return;
    const bool styleBold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
    const bool styleItalic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
    const FontAtlas* regular = UiFonts::Get(false);
    if (!regular) return;

    // 1. Glyphs with their advances.
    _glyphs.clear();
    for (std::uint32_t r = 0; r < textRuns.size(); ++r) {
        const TextRun& run = textRuns[r];
        const FontAtlas* font = UiFonts::Get(run.bold || styleBold);
        const float size = run.size > 0.0f ? run.size : _fontSize;
        const float scale = size / static_cast<float>(font->pixelSize());
        const std::string_view text = std::string_view(_text).substr(run.begin, run.length);
        // Utf8::Next moves pos past the bytes it decodes, so the loop has no step of its own.
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t cp = Utf8::Next(text, pos);
            const float advance = cp == U'\n' ? 0.0f : font->Find(cp).advance * scale;
            _glyphs.push_back(LaidGlyph{cp, advance, size, r});
        }
    }

    // 2. Lines: at newlines, and (wrapping) at the last space before the rect's width.
    const Rect rect = rectTransform().rect();
    const bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rect.width > 0.0f;
    _lines.clear();
    std::size_t lineStart = 0;
    float width = 0.0f;
    float lineSize = 0.0f;
    std::size_t lastSpace = static_cast<std::size_t>(-1);
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const LaidGlyph& g = _glyphs[i];
        if (g.codePoint == U'\n') {
            // A line closed by a newline is at least the label's font size, so a blank line keeps
            // its height.
            _lines.push_back(Line{lineStart, i, width, std::max(lineSize, _fontSize)});
            lineStart = i + 1;
            width = 0.0f;
            lineSize = 0.0f;
            lastSpace = static_cast<std::size_t>(-1);
            continue;
        }
        // The i > lineStart test keeps a glyph wider than the rect from producing an empty line
        // before it. With 10 wide glyphs in a 40 wide rect, "ab cd" overflows at d: the break
        // falls on the space, line one is "ab" with width 20, and c is counted again for line two.
        if (wrap && width + g.advance > rect.width && i > lineStart) {
            // A space that opens the line is no break point, as breaking there would leave an
            // empty line.
            const bool atSpace = lastSpace != static_cast<std::size_t>(-1) && lastSpace > lineStart;
            const std::size_t breakAt = atSpace ? lastSpace : i;
            float w = 0.0f;
            float s = 0.0f;
            for (std::size_t k = lineStart; k < breakAt; ++k) {
                w += _glyphs[k].advance;
                s = std::max(s, _glyphs[k].size);
            }
            _lines.push_back(Line{lineStart, breakAt, w, s > 0.0f ? s : _fontSize});
            // The space at the break belongs to neither line, so it does not shift centred or
            // right-aligned text.
            lineStart = atSpace ? breakAt + 1 : breakAt;
            width = 0.0f;
            lineSize = 0.0f;
            for (std::size_t k = lineStart; k < i; ++k) {
                width += _glyphs[k].advance;
                lineSize = std::max(lineSize, _glyphs[k].size);
            }
            lastSpace = static_cast<std::size_t>(-1);
        }
        if (g.codePoint == U' ') lastSpace = i;
        width += g.advance;
        lineSize = std::max(lineSize, g.size);
    }
    _lines.push_back(Line{lineStart, _glyphs.size(), width, lineSize > 0.0f ? lineSize : _fontSize});

    // 3. Vertical placement.
    std::size_t lineCount = _lines.size();
    auto heightOf = [this](const Line& aLine) { return aLine.size * kLineHeight * _lineSpacing; };
    float total = 0.0f;
    for (std::size_t l = 0; l < lineCount; ++l) total += heightOf(_lines[l]);
    if (_verticalOverflow == VerticalWrapMode::Truncate) {
        float fit = 0.0f;
        // Whole lines are kept from the top while they fit, with half a unit of slack; if the
        // first is too tall, nothing is drawn. At line spacing 1, two lines of size 32 take about
        // 74.5 units, so a rect 100 high drops a third.
        std::size_t n = 0;
        while (n < lineCount && fit + heightOf(_lines[n]) <= rect.height + 0.5f) fit += heightOf(_lines[n++]);
        lineCount = n;
        total = fit;
    }
    const auto a = static_cast<int>(_alignment);
    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 upper, 1 middle, 2 lower
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;

    // 4. Quads.
    for (std::size_t l = 0; l < lineCount; ++l) {
        const Line& line = _lines[l];
        // One baseline per line, set by its largest glyph size, keeps mixed sizes standing level.
        const float baseline = top - line.size * kAscent;
        top -= heightOf(line);
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) pen = rect.x + rect.width - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const LaidGlyph& g = _glyphs[i];
            const TextRun& run = textRuns[g.run];
            const bool bold = run.bold || styleBold;
            const bool italic = run.italic || styleItalic;
            const FontAtlas* font = UiFonts::Get(bold);
            const FontAtlas::Glyph& glyph = font->Find(g.codePoint);
            if (glyph.present && glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                const float scale = g.size / static_cast<float>(font->pixelSize());
                // The bearing's y is the glyph's top above the baseline: with bearing 30, height
                // 40 and scale 0.5 the quad runs from 5 below it to 15 above.
                const Vector2 min{pen + glyph.bearing.x * scale, baseline + (glyph.bearing.y - glyph.size.y) * scale};
                const Vector2 max{min.x + glyph.size.x * scale, baseline + glyph.bearing.y * scale};
                Color c = aColor;
                // A run's colour replaces the label's, but the alpha still multiplies in, so a
                // fading canvas group fades coloured text as well.
                if (run.hasColor) c = Color{run.color.r, run.color.g, run.color.b, run.color.a * aColor.a};
                const float slant = italic ? (max.y - min.y) * kItalicSlant : 0.0f;
                // The v values swap because the quad's min corner is its bottom, which takes the
                // glyph's larger v.
                const Vector2 uvMin{glyph.uvMin.x, glyph.uvMax.y};
                const Vector2 uvMax{glyph.uvMax.x, glyph.uvMin.y};
                aBuilder.SetTexture(UiFonts::TextureOf(bold));
                aBuilder.AddQuad(min, max, uvMin, uvMax, c, slant);
                // The same atlas for both weights means no separate bold face, so a second copy
                // moved by 1.12 units at size 32 thickens the strokes; the advance stays
                // unchanged.
                if (bold && font == regular) {
                    const float o = g.size * kFauxBoldOffset;
                    aBuilder.AddQuad(min + Vector2(o, 0.0f), max + Vector2(o, 0.0f), uvMin, uvMax, c, slant);
                }
            }
            pen += g.advance;
        }
    }
}

} // namespace Platform::UI
