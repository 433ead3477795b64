#include "Libraries/Hivekit/Prefs/PrefsNumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Hivekit::Prefs::PrefsNumberText {

namespace {

char DecimalSeparator() { return '.'; }

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view aText) {
    while (!aText.empty() && IsWhite(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && IsWhite(aText.back())) aText.remove_suffix(1);
    return aText;
}

} // namespace

std::string FormatFloat(float aValue) {
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    const char separator = DecimalSeparator();
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

std::string FormatInteger(std::int64_t aValue) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    return std::string(buffer, result.ptr);
}

std::optional<std::int64_t> ParseInteger(std::string_view aText) {
    aText = Trim(aText);
    bool negative = false;
    if (!aText.empty() && (aText.front() == '+' || aText.front() == '-')) {
        negative = aText.front() == '-';
        aText.remove_prefix(1);
    }
    if (aText.empty()) return std::nullopt;
    for (char c : aText)
        if (!IsDigit(c)) return std::nullopt;
    // Parse with the sign attached so the most negative value still fits.
    const std::string digits = (negative ? "-" : "") + std::string(aText);
    std::int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

float ParseInvariantFloat(std::string_view aText) {
    std::string text(aText);
    for (char& c : text)
        if (c == ',') c = '.';
    std::string_view rest = Trim(text);

    bool negative = false;
    bool haveSign = false;
    bool haveCurrency = false;
    // Leading sign and currency sign, in either order, each at most once.
    for (bool more = true; more && !rest.empty();) {
        const char c = rest.front();
        if ((c == '+' || c == '-') && !haveSign) {
            haveSign = true;
            negative = c == '-';
            rest.remove_prefix(1);
        } else if (c == '$' && !haveCurrency) {
            haveCurrency = true;
            rest.remove_prefix(1);
            rest = Trim(rest);
        } else {
            more = false;
        }
    }
    std::string number;
    bool anyDigit = false;
    bool havePoint = false;
    while (!rest.empty()) {
        const char c = rest.front();
        if (IsDigit(c)) {
            anyDigit = true;
            number += c;
        } else if (c == '.' && !havePoint) {
            havePoint = true;
            number += c;
        } else {
            break;
        }
        rest.remove_prefix(1);
    }
    if (!anyDigit) return 0.0f;
    // Trailing currency sign and sign, in either order, each at most once.
    rest = Trim(rest);
    for (bool more = true; more && !rest.empty();) {
        const char c = rest.front();
        if ((c == '+' || c == '-') && !haveSign) {
            haveSign = true;
            negative = c == '-';
            rest.remove_prefix(1);
        } else if (c == '$' && !haveCurrency) {
            haveCurrency = true;
            rest.remove_prefix(1);
            rest = Trim(rest);
        } else {
            more = false;
        }
    }
    if (!rest.empty()) return 0.0f;

    if (number.front() == '.') number.insert(number.begin(), '0');
    if (number.back() == '.') number.pop_back();
    float value = 0.0f;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return 0.0f;
    return negative ? -value : value;
}

std::optional<float> ParseCultureFloat(std::string_view aText) {
    std::string text(Trim(aText));
    const char separator = DecimalSeparator();
    if (separator != '.') {
        for (char& c : text) {
            if (c == '.') return std::nullopt; // a point is not this culture's decimal separator
            if (c == separator) c = '.';
        }
    }
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
    float value = 0.0f;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != rest.data() + rest.size()) return std::nullopt;
    return negative ? -value : value;
}

} // namespace Hivekit::Prefs::PrefsNumberText
