#pragma once
// Number text of the JSON tree's typed views: written in the current culture, floats read with
// the preferences serializer's fixed rules ("," read as ".", en-US rules, no exponent).
#include <optional>
#include <string>
#include <string_view>

namespace Hivekit::Json::KivJSONNumberText {

// A 32-bit decimal integer in the current culture; 0 (ParseInt) or none when it does not read.
int ParseInt(std::string_view aText);
std::optional<int> TryParseInt(std::string_view aText);
std::string FormatInt(int aValue);
float ParseFloat(std::string_view aText);
double ParseDouble(std::string_view aText);
// Shortest text that reads back as the same number, in fixed notation (never an exponent).
std::string FormatFloat(float aValue);
std::string FormatDouble(double aValue);

} // namespace Hivekit::Json::KivJSONNumberText
