/*
 * Checks the rich text parser with a table of inputs and expected runs, then tag stripping,
 * nesting depth, hex colours and the label that uses the parser. Parse turns the runs found by
 * ParseRichText into strings through Describe, so a row compares as one vector. A run holds an
 * offset and a length into the source text, so it can only be read together with the text it was
 * parsed from.
 */
#include "Platform/UI/Label.h"
#include "Platform/UI/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

namespace {

// A run as text with its style, for readable expectations: "[b i #RRGGBBAA s24]text".
std::string Describe(std::string_view aText, const TextRun& aRun) {
    std::string s = "[";
    if (aRun.bold) s += "b";
    if (aRun.italic) s += "i";
    if (aRun.hasColor) {
        // Sixteen bytes hold the hash, eight hex digits and the closing zero for components
        // between 0 and 1.
        char hex[16];
        // Adding 0.5 rounds to the nearest byte. A component read from 80 may scale back to just
        // under 128, and a bare cast would then print 7F.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", static_cast<int>(aRun.color.r * 255.0f + 0.5f),
                      static_cast<int>(aRun.color.g * 255.0f + 0.5f), static_cast<int>(aRun.color.b * 255.0f + 0.5f),
                      static_cast<int>(aRun.color.a * 255.0f + 0.5f));
        s += hex;
    }
    // A size of zero marks a run that sets no size, so nothing is printed for it. The cast drops
    // any fraction.
    if (aRun.size > 0.0f) s += "s" + std::to_string(static_cast<int>(aRun.size));
    return s + "]" + std::string(aText.substr(aRun.begin, aRun.length));
}

// Describe gets the same text as the parser because run offsets count from its start, tags
// included.
std::vector<std::string> Parse(std::string_view aText) {
    std::vector<TextRun> runs;
    ParseRichText(aText, runs);
    std::vector<std::string> out;
    for (const TextRun& r : runs) out.push_back(Describe(aText, r));
    return out;
}

using Runs = std::vector<std::string>;

TEST(RichText, TagsOfTheSubsetStyleTheirText) {
    struct Row {
        const char* text;
        Runs runs;
    } rows[] = {
        {"LV.3", {"[]LV.3"}},
        {"", {}},
        {"<b>MAX</b>", {"[b]MAX"}},
        {"a<i>b</i>c", {"[]a", "[i]b", "[]c"}},
        {"<color=#FF8000>+38</color>", {"[#FF8000FF]+38"}},
        {"<color=#ff800080>x</color>", {"[#FF800080]x"}},
        {"<size=24>big</size> small", {"[s24]big", "[] small"}},
        {"<b>1<i>2<color=#00FF00>3</color>4</i>5</b>", {"[b]1", "[bi]2", "[bi#00FF00FF]3", "[bi]4", "[b]5"}},
        // Closing an outer tag ends what was opened inside it.
        {"<b>x<i>y</b>z", {"[b]x", "[bi]y", "[]z"}},
        // An unclosed tag styles to the end.
        {"<i>open", {"[i]open"}},
        // Not ours or malformed: kept as text.
        {"<u>u</u>", {"[]<u>u</u>"}},
        {"<color=red>r</color>", {"[]<color=red>r</color>"}},
        {"<color=#12345>r", {"[]<color=#12345>r"}},
        {"<size=0>z", {"[]<size=0>z"}},
        {"<size=-3>z", {"[]<size=-3>z"}},
        {"a < b > c", {"[]a < b > c"}},
        {"1 < 2", {"[]1 < 2"}},
        {"</b>x", {"[]</b>x"}},
        {"<b>", {}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed text tells which row
    // failed.
    for (const Row& r : rows) EXPECT_EQ(Parse(r.text), r.runs) << r.text;
}

TEST(RichText, StrippedTextIsWhatAReaderSees) {
    EXPECT_EQ(StripRichText("<b>LV.</b><color=#FFFFFF>4</color>"), "LV.4");
    EXPECT_EQ(StripRichText("25.00%"), "25.00%");
}

TEST(RichText, DeepNestingIsBoundedAndKeepsTheText) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "<b>";
    text += "x";
    // Of the 100 opening tags 32 are taken and 68 stay as three characters each, so 205 characters
    // remain with the x.
    const std::string stripped = StripRichText(text);
    // 32 levels open as tags, the rest stay text; the 'x' is never lost.
    EXPECT_EQ(stripped.size(), 68u * 3u + 1u);
    EXPECT_EQ(stripped.back(), 'x');
}

TEST(RichText, HexColours) {
    Color c;
    EXPECT_TRUE(ParseHexColor("#00FF7F", c));
    // The middle byte FF becomes 1.0, and six digits without an alpha pair give an opaque colour.
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Refused in turn: no leading hash, a G that is not a hex digit, and five digits.
    EXPECT_FALSE(ParseHexColor("00FF7F", c));
    EXPECT_FALSE(ParseHexColor("#00FG7F", c));
    EXPECT_FALSE(ParseHexColor("#00FF7", c));
}

TEST(RichText, LabelKeepsItsTextAndParsesOnlyWhenRich) {
    Label label;
    label.setText("<b>MAX</b>");
    EXPECT_EQ(label.text(), "<b>MAX</b>");
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_TRUE(label.runs()[0].bold);
    // Turning rich text off has to rebuild the runs from the stored text without another setText.
    // The single plain run then covers all ten characters, tags included.
    label.setRichText(false);
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_FALSE(label.runs()[0].bold);
    EXPECT_EQ(label.runs()[0].length, label.text().size());
}

} // namespace
