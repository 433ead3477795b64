#include "Libraries/Hivekit/Prefs/PrefsNumberText.h"

#include "Platform/Text/NumberCulture.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Hivekit::Prefs::PrefsNumberText {

std::string FormatFloat(float aValue) {
    const Platform::NumberCulture& culture = Platform::Culture::Current();
    if (!std::isfinite(aValue)) return Platform::ToString(aValue, {}, culture);
    // The runtime's default float text switches to an exponent for small and large values,
    // which the readers refuse; the shortest exact fixed form reads back as the same float.
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed);
    std::string text;
    for (const char* c = buffer; c != result.ptr; ++c) {
        // The sign stays "-": the float readers read en-US signs whatever the culture.
        if (*c == '.') text += culture.decimalSeparator;
        else text += *c;
    }
    if (text == "-0") text = "0"; // negative zero is written as zero, as the runtime does
    return text;
}

std::string FormatInteger(std::int64_t aValue) { return Platform::ToString(aValue, {}, Platform::Culture::Current()); }

std::optional<std::int64_t> ParseInteger(std::string_view aText) {
    std::int64_t value = 0;
    if (!Platform::TryParseInt64(aText, value, Platform::NumberStyles::Integer, Platform::Culture::Current()))
        return std::nullopt;
    return value;
}

float ParseInvariantFloat(std::string_view aText) {
    std::string text(aText);
    for (char& c : text)
        if (c == ',') c = '.';
    float value = 0.0f;
    if (!Platform::TryParseFloat(text, value, Platform::NumberStyles::Number | Platform::NumberStyles::AllowCurrencySymbol,
                                 Platform::NumberCulture::EnUs()))
        return 0.0f;
    return value;
}

std::optional<float> ParseCultureFloat(std::string_view aText) {
    float value = 0.0f;
    if (!Platform::TryParseFloat(aText, value, Platform::NumberStyles::Float | Platform::NumberStyles::AllowThousands,
                                 Platform::Culture::Current()))
        return std::nullopt;
    return value;
}

} // namespace Hivekit::Prefs::PrefsNumberText
