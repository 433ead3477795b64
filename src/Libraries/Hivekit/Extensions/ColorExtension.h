#pragma once
// Colour text helpers shared by the preferences serializer and the JSON tree.
#include "Platform/Math/Vector.h"

#include <optional>
#include <string>
#include <string_view>

namespace Hivekit::Extensions::ColorExtension {

// Two upper-case hexadecimal digits per channel, R, G, B, then A when aIncludeAlpha; no "#".
// A float colour is first clamped to 0..1, scaled by 255 and rounded half to even.
std::string ToHex(const Platform::Color& aColor, bool aIncludeAlpha = false);
std::string ToHex(const Platform::Color32& aColor, bool aIncludeAlpha = false);

// Reads a colour from either form:
//  - text containing "#": every "0x" and "#" is removed; the first three pairs are R, G, B;
//    A is the fourth pair when exactly eight characters remain, otherwise 255. None when fewer
//    than six characters remain or the first three pairs are not hexadecimal;
//  - otherwise four blank-separated floats in the current culture (1 for a part that does not
//    read) converted as in ToHex; fewer than four parts give (0, 0, 0, 0).
std::optional<Platform::Color32> ToColor(std::string_view aHex);

} // namespace Hivekit::Extensions::ColorExtension
