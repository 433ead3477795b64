#include "Platform/Prefs/PrefsTextNumber.h"

#include "Platform/Text/NumberParse.h"

#include <cmath>
#include <cstdint>

namespace Platform::PrefsTextNumber {

std::optional<int> ToInt(std::string_view aText) {
    std::int32_t value = 0;
    if (!TryParseInt(aText, value, NumberStyles::AllowLeadingSign, NumberCulture::Invariant())) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(std::string_view aText) {
    constexpr NumberStyles kStyles =
        NumberStyles::AllowLeadingSign | NumberStyles::AllowDecimalPoint | NumberStyles::AllowExponent;
    float value = 0.0f;
    if (!TryParseFloat(aText, value, kStyles, NumberCulture::Invariant())) return std::nullopt;
    // The culture's NaN and infinity symbols read too; a stored setting is never meant as one.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace Platform::PrefsTextNumber
