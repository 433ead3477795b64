/*
 * Turns tagged label text into style runs in one left-to-right scan. ParseRichText tries each '<'
 * as a tag through ReadTag, keeps the current style and a fixed stack of styles to return to, and
 * flushes the text before an accepted tag through Emit. Runs are offsets into the input and own no
 * characters, so they mean something only beside the same text. StripRichText joins those runs, so
 * its result matches what the parser counts as text.
 */
#include "Platform/UI/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Platform::UI {
namespace {

enum class TagKind : std::uint8_t { Bold, Italic, Color, Size };

struct Style {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.0f;
};

// Holds the whole style, not just the property the tag changes, so one restore also undoes the
// tags opened inside it.
struct Open {
    TagKind kind;
    Style before; // the style to go back to when this tag closes
};

int HexDigit(char aC) {
    if (aC >= '0' && aC <= '9') return aC - '0';
    if (aC >= 'a' && aC <= 'f') return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F') return aC - 'A' + 10;
    return -1;
}

bool ParseSize(std::string_view aText, float& aSize) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), v);
    // The number must use up the whole text, so "12px" and "" fail. Zero is refused because a
    // run's size 0 means the label's own size.
    if (ec != std::errc() || end != aText.data() + aText.size() || !std::isfinite(v) || v <= 0.0f || v > 1000.0f)
        return false;
    aSize = v;
    return true;
}

// Reads the tag inside "<...>" (aBody, without the brackets). False when it is not one of ours.
bool ReadTag(std::string_view aBody, bool& aClosing, TagKind& aKind, Style& aStyle) {
    aClosing = !aBody.empty() && aBody.front() == '/';
    if (aClosing) aBody.remove_prefix(1);
    // For a closing tag the caller uses only the kind and drops aStyle, so this branch and the
    // next serve both forms.
    if (aBody == "b") {
        aKind = TagKind::Bold;
        aStyle.bold = true;
        return true;
    }
    if (aBody == "i") {
        aKind = TagKind::Italic;
        aStyle.italic = true;
        return true;
    }
    if (aClosing) {
        if (aBody == "color") {
            aKind = TagKind::Color;
            return true;
        }
        if (aBody == "size") {
            aKind = TagKind::Size;
            return true;
        }
        return false;
    }
    if (aBody.starts_with("color=")) {
        Color c;
        if (!ParseHexColor(aBody.substr(6), c)) return false;
        aKind = TagKind::Color;
        aStyle.hasColor = true;
        aStyle.color = c;
        return true;
    }
    if (aBody.starts_with("size=")) {
        float s = 0.0f;
        if (!ParseSize(aBody.substr(5), s)) return false;
        aKind = TagKind::Size;
        aStyle.size = s;
        return true;
    }
    return false;
}

bool SameStyle(const TextRun& aRun, const Style& aStyle) {
    return aRun.bold == aStyle.bold && aRun.italic == aStyle.italic && aRun.hasColor == aStyle.hasColor &&
           (!aStyle.hasColor || aRun.color == aStyle.color) && aRun.size == aStyle.size;
}

void Emit(std::vector<TextRun>& aRuns, std::size_t aBegin, std::size_t aEnd, const Style& aStyle) {
    if (aEnd <= aBegin) return;
    // Extends the last run only when the two stretches touch in the source. With tag bytes between
    // them they stay separate, since a run is one unbroken byte range.
    if (!aRuns.empty() && SameStyle(aRuns.back(), aStyle) && aRuns.back().begin + aRuns.back().length == aBegin) {
        aRuns.back().length += aEnd - aBegin;
        return;
    }
    aRuns.push_back(TextRun{aBegin, aEnd - aBegin, aStyle.bold, aStyle.italic, aStyle.hasColor,
                            aStyle.hasColor ? aStyle.color : Color{1.0f, 1.0f, 1.0f, 1.0f}, aStyle.size});
}

} // namespace

bool ParseHexColor(std::string_view aText, Color& aColor) {
    if (aText.size() != 7 && aText.size() != 9) return false;
    if (aText.front() != '#') return false;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    // 7 characters give 3 pairs and leave alpha at 1; 9 give 4.
    const std::size_t count = (aText.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(aText[1 + 2 * i]);
        const int lo = HexDigit(aText[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    aColor = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void ParseRichText(std::string_view aText, std::vector<TextRun>& aRuns) {
    aRuns.clear();
    // Tags nest at most this deep; deeper ones stay text (bounded work, no allocation).
    constexpr std::size_t kMaxDepth = 32;
    std::array<Open, kMaxDepth> open{};
    std::size_t depth = 0;
    Style style;
    std::size_t textStart = 0; // start of the pending plain stretch
    std::size_t pos = 0;
    while (pos < aText.size()) {
        if (aText[pos] != '<') {
            ++pos;
            continue;
        }
        const std::size_t close = aText.find('>', pos + 1);
        // With no '>' ahead, no later '<' can form a tag either, so the rest is text.
        if (close == std::string_view::npos) break;
        const std::string_view body = aText.substr(pos + 1, close - pos - 1);
        bool closing = false;
        TagKind kind{};
        Style next = style;
        if (!ReadTag(body, closing, kind, next)) {
            // Steps past the '<' alone, not to the '>': in "1 < 2 <b>" the first body is " 2 <b",
            // and the real tag inside it must still be found.
            ++pos;
            continue;
        }
        if (closing) {
            // Searches down from the innermost tag. In "<b><i>x</b>y" the close finds bold at at =
            // 1, restores the style from before it and sets depth to 0, so y is plain and a later
            // "</i>" is text.
            std::size_t at = depth;
            while (at > 0 && open[at - 1].kind != kind) --at;
            if (at == 0) { // nothing of its kind is open: it is text
                ++pos;
                continue;
            }
            Emit(aRuns, textStart, pos, style);
            style = open[at - 1].before;
            depth = at - 1;
        } else {
            if (depth == kMaxDepth) {
                ++pos;
                continue;
            }
            // The pending text belongs to the old style, so it goes out before the style changes.
            Emit(aRuns, textStart, pos, style);
            open[depth++] = Open{kind, style};
            style = next;
        }
        pos = close + 1;
        // Moves only after an accepted tag, which keeps rejected ones inside the pending stretch.
        textStart = pos;
    }
    // Flushes the tail; a tag left open lasts to the end of the text.
    Emit(aRuns, textStart, aText.size(), style);
}

std::string StripRichText(std::string_view aText) {
    std::vector<TextRun> runs;
    ParseRichText(aText, runs);
    std::string out;
    for (const TextRun& r : runs) out.append(aText.substr(r.begin, r.length));
    return out;
}

} // namespace Platform::UI
