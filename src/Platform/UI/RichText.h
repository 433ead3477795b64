#pragma once
// The label tag subset: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, each closed by
// its own </b>, </i>, </color>, </size>. Tags nest; a closing tag ends the innermost open tag of
// its kind and everything opened inside it. Text that is not a well-formed tag of the subset
// (an unknown name, a bad colour, a size that is not a positive number, a closing tag with nothing
// open, a '<' without '>') stays in the text as written, so plain text never loses characters.
#include "Platform/Math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::UI {

// One stretch of text with one style: the bytes [begin, begin + length) of the parsed text.
struct TextRun {
    std::size_t begin = 0;
    std::size_t length = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false; // otherwise the label's colour
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.0f;     // pixels; 0 = the label's size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits aText into runs (cleared first; keeps aRuns' capacity). Adjacent runs never share a
// style; empty runs are dropped.
void ParseRichText(std::string_view aText, std::vector<TextRun>& aRuns);

// The text without its tags (what a reader sees).
std::string StripRichText(std::string_view aText);

// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case) to a colour; false otherwise.
bool ParseHexColor(std::string_view aText, Color& aColor);

} // namespace Platform::UI
