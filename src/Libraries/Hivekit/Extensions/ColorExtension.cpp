/*
 * Converts colours to hexadecimal text and back. Writing goes byte by byte, high digit first, and
 * float colours are turned into bytes before they take the same path. Reading picks one of two
 * parsers by whether the text contains "#": hexadecimal pairs, which can fail with none, or
 * blank-separated floats, which always give a colour.
 */
#include "Libraries/Hivekit/Extensions/ColorExtension.h"

#include "Libraries/Hivekit/Prefs/PrefsNumberText.h"

#include <vector>

namespace Hivekit::Extensions::ColorExtension {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The high four bits give the first digit: 200 is 12 * 16 + 8, so it appends "C8".
void AppendByte(std::string& aOut, std::uint8_t aByte) {
    aOut += kDigits[aByte >> 4];
    aOut += kDigits[aByte & 0x0F];
}

int HexValue(char aC) {
    if (aC >= '0' && aC <= '9') return aC - '0';
    if (aC >= 'a' && aC <= 'f') return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F') return aC - 'A' + 10;
    return -1;
}

// The caller must make sure that aAt + 1 is inside the text, as no bounds are checked here. Two
// digits give at most 15 * 16 + 15 = 255, so the cast loses nothing.
std::optional<std::uint8_t> Pair(std::string_view aText, std::size_t aAt) {
    const int high = HexValue(aText[aAt]);
    const int low = HexValue(aText[aAt + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

std::string RemoveAll(std::string aText, std::string_view aPart) {
    // The search resumes at the cut, so a match that an erase forms across it is kept: removing
    // "0x" from "00xx" leaves "0x".
    for (std::size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at)) aText.erase(at, aPart.size());
    return aText;
}

} // namespace

std::string ToHex(const Platform::Color32& aColor, bool aIncludeAlpha) {
    std::string out;
    out.reserve(8);
    AppendByte(out, aColor.r);
    AppendByte(out, aColor.g);
    AppendByte(out, aColor.b);
    if (aIncludeAlpha) AppendByte(out, aColor.a);
    return out;
}

std::string ToHex(const Platform::Color& aColor, bool aIncludeAlpha) {
    return ToHex(Platform::Color32::FromColor(aColor), aIncludeAlpha);
}

std::optional<Platform::Color32> ToColor(std::string_view aHex) {
    if (aHex.find('#') != std::string_view::npos) {
        const std::string rest = RemoveAll(RemoveAll(std::string(aHex), "0x"), "#");
        if (rest.size() < 6) return std::nullopt;
        const auto r = Pair(rest, 0);
        const auto g = Pair(rest, 2);
        const auto b = Pair(rest, 4);
        if (!r || !g || !b) return std::nullopt;
        std::uint8_t a = 255;
        // With seven characters, or more than eight, the rest is ignored and alpha stays 255.
        if (rest.size() == 8) {
            const auto alpha = Pair(rest, 6);
            if (!alpha) return std::nullopt;
            a = *alpha;
        }
        return Platform::Color32(*r, *g, *b, a);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Each blank ends a part, so two in a row yield an empty part that still counts towards the
    // four; parts after the fourth are ignored.
    for (std::size_t at = aHex.find(' '); ; at = aHex.find(' ', start)) {
        parts.push_back(aHex.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (parts.size() < 4) return Platform::Color32(0, 0, 0, 0);
    float channels[4];
    for (int i = 0; i < 4; ++i) channels[i] = Prefs::PrefsNumberText::ParseCultureFloat(parts[static_cast<std::size_t>(i)]).value_or(1.0f);
    return Platform::Color32::FromColor(Platform::Color(channels[0], channels[1], channels[2], channels[3]));
}

} // namespace Hivekit::Extensions::ColorExtension
