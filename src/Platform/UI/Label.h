#pragma once
// Label: text drawn with the UI font (FreeType, DejaVu Sans by default; its bold face for <b>,
// a slant for <i>). The current text is plain data that tests read; the glyphs are laid out only
// when the UI pass draws. Size, colour, alignment in the rect, overflow (wrap or not;
// truncate or overflow vertically) and, with richText on, the tag subset of RichText.h.
#include "Platform/Serialization/EnumNames.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RichText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform::UI {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };
enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::TextAnchor> {
    static constexpr std::array<std::pair<UI::TextAnchor, std::string_view>, 9> values{{
        {UI::TextAnchor::UpperLeft, "UpperLeft"},
        {UI::TextAnchor::UpperCenter, "UpperCenter"},
        {UI::TextAnchor::UpperRight, "UpperRight"},
        {UI::TextAnchor::MiddleLeft, "MiddleLeft"},
        {UI::TextAnchor::MiddleCenter, "MiddleCenter"},
        {UI::TextAnchor::MiddleRight, "MiddleRight"},
        {UI::TextAnchor::LowerLeft, "LowerLeft"},
        {UI::TextAnchor::LowerCenter, "LowerCenter"},
        {UI::TextAnchor::LowerRight, "LowerRight"},
    }};
};
template <>
struct EnumNames<UI::HorizontalWrapMode> {
    static constexpr std::array<std::pair<UI::HorizontalWrapMode, std::string_view>, 2> values{
        {{UI::HorizontalWrapMode::Wrap, "Wrap"}, {UI::HorizontalWrapMode::Overflow, "Overflow"}}};
};
template <>
struct EnumNames<UI::VerticalWrapMode> {
    static constexpr std::array<std::pair<UI::VerticalWrapMode, std::string_view>, 2> values{
        {{UI::VerticalWrapMode::Truncate, "Truncate"}, {UI::VerticalWrapMode::Overflow, "Overflow"}}};
};
template <>
struct EnumNames<UI::FontStyle> {
    static constexpr std::array<std::pair<UI::FontStyle, std::string_view>, 4> values{
        {{UI::FontStyle::Normal, "Normal"},
         {UI::FontStyle::Bold, "Bold"},
         {UI::FontStyle::Italic, "Italic"},
         {UI::FontStyle::BoldAndItalic, "BoldAndItalic"}}};
};
} // namespace Platform

namespace Platform::UI {

class Label : public Graphic {
public:
    Label() { _raycastTarget = false; }

    const std::string& text() const { return _text; }
    // A change re-parses the tags; the same text again costs nothing.
    void setText(std::string_view aText);
    float fontSize() const { return _fontSize; }
    void setFontSize(float aSize) { _fontSize = aSize; }
    FontStyle fontStyle() const { return _fontStyle; }
    void setFontStyle(FontStyle aStyle) { _fontStyle = aStyle; }
    TextAnchor alignment() const { return _alignment; }
    void setAlignment(TextAnchor aAlignment) { _alignment = aAlignment; }
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void setHorizontalOverflow(HorizontalWrapMode aMode) { _horizontalOverflow = aMode; }
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void setVerticalOverflow(VerticalWrapMode aMode) { _verticalOverflow = aMode; }
    bool richText() const { return _richText; }
    void setRichText(bool aRich);
    float lineSpacing() const { return _lineSpacing; }

    // The runs of the current text (one plain run when richText is off).
    const std::vector<TextRun>& runs() const;

    void Populate(UiMeshBuilder& aBuilder, const Color& aColor) const override;

private:
    std::string _text;
    float _fontSize = 32.0f;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
    bool _richText = true;
    float _lineSpacing = 1.0f;

    mutable std::vector<TextRun> _runs; // of _text, made on first use after a change
    mutable bool _parsed = false;
    // Layout scratch, kept between frames so drawing a steady label allocates nothing.
    struct LaidGlyph {
        char32_t codePoint;
        float advance;
        float size;
        std::uint32_t run;
    };
    struct Line {
        std::size_t begin, end;
        float width, size;
    };
    mutable std::vector<LaidGlyph> _glyphs;
    mutable std::vector<Line> _lines;

public:
    static constexpr auto kFields = std::tuple_cat(
        Graphic::kFields, std::tuple{
                              Field{"text", &Label::_text},
                              Field{"fontSize", &Label::_fontSize},
                              Field{"fontStyle", &Label::_fontStyle},
                              Field{"alignment", &Label::_alignment},
                              Field{"horizontalOverflow", &Label::_horizontalOverflow},
                              Field{"verticalOverflow", &Label::_verticalOverflow},
                              Field{"richText", &Label::_richText},
                              Field{"lineSpacing", &Label::_lineSpacing},
                          });
};

} // namespace Platform::UI
