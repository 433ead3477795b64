/*
 * Converts vectors, quaternions, colours and lists to text and back, so that each can be kept as
 * one string. Numbers go through PrefsNumberText; numeric parts are joined by a space and texts by
 * '|', and SplitAt undoes both. Reading falls back instead of failing: too few parts give a zero
 * vector or the identity rotation, an unusable integer gives 0, and a refused colour gives an
 * empty optional. A writer and its reader must keep the same separator and part order, or stored
 * values change meaning.
 */
#include "Libraries/Hivekit/Prefs/KivPlayerPrefs.h"

#include "Libraries/Hivekit/Extensions/ColorExtension.h"
#include "Libraries/Hivekit/Prefs/PrefsNumberText.h"

#include <charconv>
#include <limits>

namespace Hivekit::Prefs {

namespace {

// Splits at every occurrence of aSeparator; n separators give n + 1 parts.
std::vector<std::string_view> SplitAt(std::string_view aText, char aSeparator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        // Neighbouring separators are not merged: "1", two spaces and "2" give three parts, the
        // middle one empty, and an empty text gives one empty part. The parts are views into aText
        // and must not outlive it.
        const std::size_t at = aText.find(aSeparator, start);
        if (at == std::string_view::npos) {
            parts.push_back(aText.substr(start));
            return parts;
        }
        parts.push_back(aText.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

std::string KivPlayerPrefs::FloatToStr(float aValue) { return PrefsNumberText::FormatFloat(aValue); }

std::string KivPlayerPrefs::Int64ToStr(std::int64_t aValue) { return PrefsNumberText::FormatInteger(aValue); }

std::optional<std::int64_t> KivPlayerPrefs::ParseInt64(std::string_view aValue) {
    return PrefsNumberText::ParseInteger(aValue);
}

float KivPlayerPrefs::ParseFloat(std::string_view aValue) { return PrefsNumberText::ParseInvariantFloat(aValue); }

std::string KivPlayerPrefs::Vec2ToStr(const Platform::Vector2& aValue) {
    return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y);
}

std::string KivPlayerPrefs::Vec3ToStr(const Platform::Vector3& aValue) {
    return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y) + " " + FloatToStr(aValue.z);
}

std::string KivPlayerPrefs::QuatToStr(const Platform::Quaternion& aValue) {
    return FloatToStr(aValue.x) + " " + FloatToStr(aValue.y) + " " + FloatToStr(aValue.z) + " " + FloatToStr(aValue.w);
}

Platform::Vector2 KivPlayerPrefs::StrToVec2(std::string_view aValue) {
    const auto parts = SplitAt(aValue, ' ');
    // Parts past the second are ignored, so a text from Vec3ToStr reads here as its x and y.
    if (parts.size() < 2) return Platform::Vector2(0.0f);
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

Platform::Vector3 KivPlayerPrefs::StrToVec3(std::string_view aValue) {
    const auto parts = SplitAt(aValue, ' ');
    if (parts.size() < 3) return Platform::Vector3(0.0f);
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

Platform::Quaternion KivPlayerPrefs::StrToQuat(std::string_view aValue) {
    const auto parts = SplitAt(aValue, ' ');
    if (parts.size() < 4) return Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f); // identity; glm takes w first
    // Stored order is x y z w: "0 0 0 1" has its w in parts[3], which goes first here and gives
    // the identity.
    return Platform::Quaternion(ParseFloat(parts[3]), ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]));
}

std::string KivPlayerPrefs::JoinTexts(const std::vector<std::string>& aValues) {
    std::string out;
    for (std::size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += '|';
        out += aValues[i];
    }
    return out;
}

std::vector<std::string> KivPlayerPrefs::SplitTexts(std::string_view aValue) {
    std::vector<std::string> out;
    // Empty text gives one empty string, unlike SplitInts and SplitFloats, which give an empty
    // list.
    for (const auto part : SplitAt(aValue, '|')) out.emplace_back(part);
    return out;
}

std::string KivPlayerPrefs::JoinInts(const std::vector<int>& aValues) {
    std::string out;
    for (std::size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += ' ';
        out += Int64ToStr(aValues[i]);
    }
    return out;
}

std::vector<int> KivPlayerPrefs::SplitInts(std::string_view aValue) {
    std::vector<int> out;
    // SplitAt would give one empty part here, and an empty list would come back with one element.
    if (aValue.empty()) return out;
    for (const auto part : SplitAt(aValue, ' ')) {
        const auto number = ParseInt64(part);
        const bool fits = number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
        // A 0 keeps the later elements at their index: "7 3000000000 9" gives 7, 0, 9, as the
        // middle number exceeds a 32-bit int.
        out.push_back(fits ? static_cast<int>(*number) : 0);
    }
    return out;
}

std::string KivPlayerPrefs::JoinFloats(const std::vector<float>& aValues) {
    std::string out;
    for (std::size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += ' ';
        out += FloatToStr(aValues[i]);
    }
    return out;
}

std::vector<float> KivPlayerPrefs::SplitFloats(std::string_view aValue) {
    std::vector<float> out;
    if (aValue.empty()) return out;
    for (const auto part : SplitAt(aValue, ' ')) out.push_back(ParseFloat(part));
    return out;
}

std::string KivPlayerPrefs::ColorToStr(const Platform::Color& aValue) {
    return "#" + Extensions::ColorExtension::ToHex(aValue);
}

std::optional<Platform::Color> KivPlayerPrefs::StrToColor(std::string_view aValue) {
    // The text is passed on with the '#' that ColorToStr puts in front.
    const auto channels = Extensions::ColorExtension::ToColor(aValue);
    if (!channels) return std::nullopt;
    return channels->ToColor();
}

} // namespace Hivekit::Prefs
