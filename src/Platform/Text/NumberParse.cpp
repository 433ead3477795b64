#include "Platform/Text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Platform {
namespace {

bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool At(std::string_view s, std::size_t i, std::string_view token) {
    return !token.empty() && i <= s.size() && s.substr(i, token.size()) == token;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The parts of a number text, digits kept as text so nothing is lost before the final rounding.
struct Parsed {
    bool negative = false;
    std::string intDigits;  // leading zeros dropped
    std::string fracDigits; // as written
    long exponent = 0;      // from an exponent part, saturated
};

bool Scan(std::string_view s, NumberStyles st, const NumberCulture& c, Parsed& p) {
    std::size_t i = 0;
    std::size_t end = s.size();
    if (HasStyle(st, NumberStyles::AllowLeadingWhite))
        while (i < end && IsWhite(s[i])) ++i;
    if (HasStyle(st, NumberStyles::AllowTrailingWhite))
        while (end > i && IsWhite(s[end - 1])) --end;
    s = s.substr(0, end);

    const bool allowLeadingSign = HasStyle(st, NumberStyles::AllowLeadingSign);
    const bool allowTrailingSign = HasStyle(st, NumberStyles::AllowTrailingSign);
    const bool allowParens = HasStyle(st, NumberStyles::AllowParentheses);
    const bool allowCurrency = HasStyle(st, NumberStyles::AllowCurrencySymbol);
    const bool allowWhite = HasStyle(st, NumberStyles::AllowLeadingWhite);
    bool sign = false;
    bool parens = false;
    bool currency = false;

    // Leading sign, opening parenthesis and currency symbol, in any order, each once.
    for (;;) {
        if (allowLeadingSign && !sign && At(s, i, c.negativeSign)) {
            sign = p.negative = true;
            i += c.negativeSign.size();
        } else if (allowLeadingSign && !sign && At(s, i, c.positiveSign)) {
            sign = true;
            i += c.positiveSign.size();
        } else if (allowParens && !sign && i < end && s[i] == '(') {
            sign = parens = p.negative = true;
            ++i;
        } else if (allowCurrency && !currency && At(s, i, c.currencySymbol)) {
            currency = true;
            i += c.currencySymbol.size();
            if (allowWhite)
                while (i < end && IsWhite(s[i])) ++i;
        } else {
            break;
        }
    }

    bool anyDigit = false;
    const bool allowPoint = HasStyle(st, NumberStyles::AllowDecimalPoint);
    const bool allowThousands = HasStyle(st, NumberStyles::AllowThousands);
    while (i < end) {
        if (IsDigit(s[i])) {
            if (!(p.intDigits.empty() && s[i] == '0')) p.intDigits.push_back(s[i]);
            anyDigit = true;
            ++i;
        } else if (allowThousands && anyDigit && !(allowPoint && At(s, i, c.decimalSeparator)) &&
                   At(s, i, c.groupSeparator)) {
            i += c.groupSeparator.size(); // group separators only after a first digit
        } else {
            break;
        }
    }
    if (allowPoint && At(s, i, c.decimalSeparator)) {
        i += c.decimalSeparator.size();
        while (i < end && IsDigit(s[i])) {
            p.fracDigits.push_back(s[i]);
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return false;

    if (HasStyle(st, NumberStyles::AllowExponent) && i < end && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (At(s, j, c.negativeSign)) {
            expNegative = true;
            j += c.negativeSign.size();
        } else if (At(s, j, c.positiveSign)) {
            j += c.positiveSign.size();
        }
        if (j < end && IsDigit(s[j])) {
            long e = 0;
            while (j < end && IsDigit(s[j])) {
                if (e < 1000000) e = e * 10 + (s[j] - '0');
                ++j;
            }
            p.exponent = expNegative ? -e : e;
            i = j;
        } // else the 'e' stays unread and fails below
    }

    bool closed = false;
    while (i < end) {
        if (allowTrailingSign && !sign && At(s, i, c.negativeSign)) {
            sign = p.negative = true;
            i += c.negativeSign.size();
        } else if (allowTrailingSign && !sign && At(s, i, c.positiveSign)) {
            sign = true;
            i += c.positiveSign.size();
        } else if (parens && !closed && s[i] == ')') {
            closed = true;
            ++i;
        } else if (allowCurrency && !currency && At(s, i, c.currencySymbol)) {
            currency = true;
            i += c.currencySymbol.size();
        } else if (HasStyle(st, NumberStyles::AllowTrailingWhite) && IsWhite(s[i])) {
            ++i;
        } else {
            break;
        }
    }
    if (parens && !closed) return false;
    return i == end;
}

template <class F>
bool ParseFloating(std::string_view aText, F& aOut, NumberStyles aStyles, const NumberCulture& c) {
    aOut = F(0);
    if (HasStyle(aStyles, NumberStyles::AllowDecimalPoint)) {
        std::string_view t = aText;
        while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
        while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
        if (EqualsIgnoreAsciiCase(t, c.nanSymbol)) {
            aOut = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
        if (EqualsIgnoreAsciiCase(t, c.positiveInfinitySymbol) ||
            (At(t, 0, c.positiveSign) && EqualsIgnoreAsciiCase(t.substr(c.positiveSign.size()), c.positiveInfinitySymbol))) {
            aOut = std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreAsciiCase(t, c.negativeInfinitySymbol)) {
            aOut = -std::numeric_limits<F>::infinity();
            return true;
        }
    }
    Parsed p;
    if (!Scan(aText, aStyles, c, p)) return false;

    std::string text;
    text.reserve(p.intDigits.size() + p.fracDigits.size() + 16);
    text += p.intDigits.empty() ? "0" : p.intDigits;
    if (!p.fracDigits.empty()) {
        text.push_back('.');
        text += p.fracDigits;
    }
    text.push_back('e');
    text += std::to_string(p.exponent);
    F value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large for the type does not read; too small is zero.
        long magnitude = p.exponent;
        if (!p.intDigits.empty()) {
            magnitude += static_cast<long>(p.intDigits.size());
        } else {
            const auto firstNonZero = p.fracDigits.find_first_not_of('0');
            magnitude -= static_cast<long>(firstNonZero == std::string::npos ? p.fracDigits.size() : firstNonZero);
        }
        if (magnitude > 0) return false;
        value = F(0);
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    aOut = p.negative ? -value : value;
    return true;
}

template <class I>
bool ParseInteger(std::string_view aText, I& aOut, NumberStyles aStyles, const NumberCulture& c) {
    aOut = 0;
    Parsed p;
    if (!Scan(aText, aStyles, c, p)) return false;
    // Shift the decimal point by the exponent; every digit after it must be zero.
    const std::string all = p.intDigits + p.fracDigits;
    const long point = static_cast<long>(p.intDigits.size()) + p.exponent;
    const std::size_t firstNonZero = all.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return true; // zero
    if (point <= static_cast<long>(firstNonZero)) return false; // a fraction
    if (point > 40) return false;                                // far too large
    for (std::size_t k = static_cast<std::size_t>(point); k < all.size(); ++k)
        if (all[k] != '0') return false;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (long k = 0; k < point; ++k) {
        const unsigned digit = k < static_cast<long>(all.size()) ? static_cast<unsigned>(all[static_cast<std::size_t>(k)] - '0') : 0u;
        if (magnitude > (kMax - digit) / 10u) return false;
        magnitude = magnitude * 10u + digit;
    }
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    if (p.negative) {
        if (magnitude > limit + 1u) return false;
        aOut = magnitude == limit + 1u ? std::numeric_limits<I>::min() : static_cast<I>(-static_cast<I>(magnitude));
    } else {
        if (magnitude > limit) return false;
        aOut = static_cast<I>(magnitude);
    }
    return true;
}

} // namespace

bool TryParseFloat(std::string_view aText, float& aOut, NumberStyles aStyles, const NumberCulture& aCulture) {
    return ParseFloating(aText, aOut, aStyles, aCulture);
}
bool TryParseDouble(std::string_view aText, double& aOut, NumberStyles aStyles, const NumberCulture& aCulture) {
    return ParseFloating(aText, aOut, aStyles, aCulture);
}
bool TryParseInt(std::string_view aText, std::int32_t& aOut, NumberStyles aStyles, const NumberCulture& aCulture) {
    return ParseInteger(aText, aOut, aStyles, aCulture);
}
bool TryParseInt64(std::string_view aText, std::int64_t& aOut, NumberStyles aStyles, const NumberCulture& aCulture) {
    return ParseInteger(aText, aOut, aStyles, aCulture);
}

} // namespace Platform
