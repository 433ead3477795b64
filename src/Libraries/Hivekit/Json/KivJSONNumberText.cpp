/*
 * Turns numbers into leaf text and back. Integers and floats are handed to the preferences
 * helpers, while doubles are read and written here. A double is written with the current culture's
 * decimal separator but read under en-US rules, with each comma first turned into a point.
 */
#include "Libraries/Hivekit/Json/KivJSONNumberText.h"

#include "Libraries/Hivekit/Prefs/PrefsNumberText.h"
#include "Platform/Text/NumberCulture.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Hivekit::Json::KivJSONNumberText {

std::optional<int> TryParseInt(std::string_view aText) {
    const auto value = Prefs::PrefsNumberText::ParseInteger(aText);
    // The range test must come before the cast, which would otherwise change the number:
    // 2147483648 is one above the maximum and gives none.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

int ParseInt(std::string_view aText) { return TryParseInt(aText).value_or(0); }
std::string FormatInt(int aValue) { return Prefs::PrefsNumberText::FormatInteger(aValue); }
float ParseFloat(std::string_view aText) { return Prefs::PrefsNumberText::ParseInvariantFloat(aText); }
std::string FormatFloat(float aValue) { return Prefs::PrefsNumberText::FormatFloat(aValue); }

double ParseDouble(std::string_view aText) {
    std::string text(aText);
    // A comma is therefore a decimal point and cannot group thousands: "1,234" reads as 1.234.
    for (char& c : text)
        if (c == ',') c = '.';
    double value = 0.0;
    if (!Platform::TryParseDouble(text, value, Platform::NumberStyles::Number | Platform::NumberStyles::AllowCurrencySymbol,
                                  Platform::NumberCulture::EnUs()))
        return 0.0;
    return value;
}

std::string FormatDouble(double aValue) {
    const Platform::NumberCulture& culture = Platform::Culture::Current();
    // Infinities and NaN have no digits for the loop below to rewrite.
    if (!std::isfinite(aValue)) return Platform::ToString(aValue, {}, culture);
    char buffer[400]; // the longest fixed double is a sign, 309 digits and a point
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed);
    std::string text;
    for (const char* c = buffer; c != result.ptr; ++c) {
        if (*c == '.') text += culture.decimalSeparator;
        else text += *c;
    }
    // Only negative zero gives this text; -0.001 keeps its digits and its sign.
    if (text == "-0") text = "0";
    return text;
}

} // namespace Hivekit::Json::KivJSONNumberText
