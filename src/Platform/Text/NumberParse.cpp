/*
 * Turns text into a float, double or integer under a set of style flags and a culture's symbols.
 * Scan splits the text into a sign, digit strings and a decimal exponent, and succeeds only if it
 * consumes everything. The floating path tries the NaN and infinity symbols first, then rebuilds a
 * culture-free text from the parts and lets std::from_chars round it once. The integer path moves
 * the decimal point by the exponent and accumulates digits with overflow checks. Both set the
 * output to 0 before parsing and write it again only on success.
 */
#include "Platform/Text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Platform {
namespace {

bool IsWhite(char aCh) { return aCh == ' ' || (aCh >= '\t' && aCh <= '\r'); }
bool IsDigit(char aCh) { return aCh >= '0' && aCh <= '9'; }

// An empty token never matches. Scan's loops rely on this: a culture with an empty symbol would
// otherwise match without advancing and loop forever. The bound on aI keeps substr from throwing.
bool At(std::string_view aS, std::size_t aI, std::string_view aToken) {
    return !aToken.empty() && aI <= aS.size() && aS.substr(aI, aToken.size()) == aToken;
}

// Folds only A to Z, so other bytes of a culture symbol, such as UTF-8 sequences, must match
// exactly.
bool EqualsIgnoreAsciiCase(std::string_view aA, std::string_view aB) {
    if (aA.size() != aB.size()) return false;
    for (std::size_t i = 0; i < aA.size(); ++i) {
        char x = aA[i];
        char y = aB[i];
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

// Fills aP from left to right and returns true only if some digit was read and nothing is left
// over. On false aP may be partly filled, so callers must drop it.
bool Scan(std::string_view aS, NumberStyles aSt, const NumberCulture& aC, Parsed& aP) {
    std::size_t i = 0;
    std::size_t end = aS.size();
    if (HasStyle(aSt, NumberStyles::AllowLeadingWhite))
        while (i < end && IsWhite(aS[i])) ++i;
    if (HasStyle(aSt, NumberStyles::AllowTrailingWhite))
        while (end > i && IsWhite(aS[end - 1])) --end;
    // Cutting the tail here keeps At from matching a symbol that reaches past end.
    aS = aS.substr(0, end);

    const bool allowLeadingSign = HasStyle(aSt, NumberStyles::AllowLeadingSign);
    const bool allowTrailingSign = HasStyle(aSt, NumberStyles::AllowTrailingSign);
    const bool allowParens = HasStyle(aSt, NumberStyles::AllowParentheses);
    const bool allowCurrency = HasStyle(aSt, NumberStyles::AllowCurrencySymbol);
    const bool allowWhite = HasStyle(aSt, NumberStyles::AllowLeadingWhite);
    // One flag covers leading signs, trailing signs and the parenthesis, so a number carries at
    // most one of them: "-5-" and "(-5)" both fail.
    bool sign = false;
    bool parens = false;
    bool currency = false;

    // Leading sign, opening parenthesis and currency symbol, in any order, each once.
    for (;;) {
        if (allowLeadingSign && !sign && At(aS, i, aC.negativeSign)) {
            sign = aP.negative = true;
            i += aC.negativeSign.size();
        } else if (allowLeadingSign && !sign && At(aS, i, aC.positiveSign)) {
            sign = true;
            i += aC.positiveSign.size();
        } else if (allowParens && !sign && i < end && aS[i] == '(') {
            sign = parens = aP.negative = true;
            ++i;
        } else if (allowCurrency && !currency && At(aS, i, aC.currencySymbol)) {
            currency = true;
            i += aC.currencySymbol.size();
            // Blanks are skipped after the currency symbol but not after a sign, so "$ 5" can read
            // while "- 5" cannot.
            if (allowWhite)
                while (i < end && IsWhite(aS[i])) ++i;
        } else {
            break;
        }
    }

    bool anyDigit = false;
    const bool allowPoint = HasStyle(aSt, NumberStyles::AllowDecimalPoint);
    const bool allowThousands = HasStyle(aSt, NumberStyles::AllowThousands);
    while (i < end) {
        if (IsDigit(aS[i])) {
            // A dropped leading zero still counts as a digit, so "000" is valid and leaves
            // intDigits empty.
            if (!(aP.intDigits.empty() && aS[i] == '0')) aP.intDigits.push_back(aS[i]);
            anyDigit = true;
            // The decimal separator is tested first and wins if a culture uses the same text for
            // both. Group sizes are not checked: "1,2" reads as 12 when groups are allowed.
            ++i;
        } else if (allowThousands && anyDigit && !(allowPoint && At(aS, i, aC.decimalSeparator)) &&
                   At(aS, i, aC.groupSeparator)) {
            i += aC.groupSeparator.size(); // group separators only after a first digit
        } else {
            break;
        }
    }
    if (allowPoint && At(aS, i, aC.decimalSeparator)) {
        i += aC.decimalSeparator.size();
        while (i < end && IsDigit(aS[i])) {
            aP.fracDigits.push_back(aS[i]);
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit) return false;

    if (HasStyle(aSt, NumberStyles::AllowExponent) && i < end && (aS[i] == 'e' || aS[i] == 'E')) {
        // A separate index looks ahead, so i moves past the 'e' only once an exponent digit is
        // found.
        std::size_t j = i + 1;
        bool expNegative = false;
        if (At(aS, j, aC.negativeSign)) {
            expNegative = true;
            j += aC.negativeSign.size();
        } else if (At(aS, j, aC.positiveSign)) {
            j += aC.positiveSign.size();
        }
        if (j < end && IsDigit(aS[j])) {
            long e = 0;
            while (j < end && IsDigit(aS[j])) {
                // Growth stops at seven digits, at most 9999999, which fits a 32-bit long even
                // after digit counts are added. Further digits are still consumed so that the text
                // can end properly.
                if (e < 1000000) e = e * 10 + (aS[j] - '0');
                ++j;
            }
            aP.exponent = expNegative ? -e : e;
            i = j;
        } // else the 'e' stays unread and fails below
    }

    bool closed = false;
    while (i < end) {
        if (allowTrailingSign && !sign && At(aS, i, aC.negativeSign)) {
            sign = aP.negative = true;
            i += aC.negativeSign.size();
        } else if (allowTrailingSign && !sign && At(aS, i, aC.positiveSign)) {
            sign = true;
            i += aC.positiveSign.size();
        } else if (parens && !closed && aS[i] == ')') {
            closed = true;
            ++i;
        } else if (allowCurrency && !currency && At(aS, i, aC.currencySymbol)) {
            currency = true;
            // Blanks at the very end are already trimmed; the next branch takes those between
            // trailing parts, as in "5 -".
            i += aC.currencySymbol.size();
        } else if (HasStyle(aSt, NumberStyles::AllowTrailingWhite) && IsWhite(aS[i])) {
            ++i;
        } else {
            break;
        }
    }
    if (parens && !closed) return false;
    return i == end;
}

// Works for float and double alike. Parsing straight to F matters: going through double and
// narrowing to float would round twice.
template <class F>
bool ParseFloating(std::string_view aText, F& aOut, NumberStyles aStyles, const NumberCulture& aC) {
    aOut = F(0);
    // Scan requires digits, so the symbols must be recognised before it runs. Blanks around them
    // are dropped whatever the white-space flags say.
    if (HasStyle(aStyles, NumberStyles::AllowDecimalPoint)) {
        std::string_view t = aText;
        while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
        while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
        if (EqualsIgnoreAsciiCase(t, aC.nanSymbol)) {
            aOut = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
        if (EqualsIgnoreAsciiCase(t, aC.positiveInfinitySymbol) ||
            (At(t, 0, aC.positiveSign) && EqualsIgnoreAsciiCase(t.substr(aC.positiveSign.size()), aC.positiveInfinitySymbol))) {
            aOut = std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreAsciiCase(t, aC.negativeInfinitySymbol)) {
            aOut = -std::numeric_limits<F>::infinity();
            return true;
        }
    }
    Parsed p;
    if (!Scan(aText, aStyles, aC, p)) return false;

    std::string text;
    text.reserve(p.intDigits.size() + p.fracDigits.size() + 16);
    // from_chars needs a digit here, and ".5" leaves intDigits empty; it becomes "0.5e0". The
    // point is '.' in any culture.
    text += p.intDigits.empty() ? "0" : p.intDigits;
    if (!p.fracDigits.empty()) {
        text.push_back('.');
        text += p.fracDigits;
    }
    text.push_back('e');
    text += std::to_string(p.exponent);
    F value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value unchanged, so
    // the position of the first nonzero digit tells them apart. "1e400" gives 400 + 1 = 401 and
    // fails; "1e-400" gives -399 and becomes zero.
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
    // The sign is applied last, so "-0" and negative underflow yield negative zero.
    aOut = p.negative ? -value : value;
    return true;
}

// Works on the decimal digits without going through floating point, so 64-bit values stay exact.
template <class I>
bool ParseInteger(std::string_view aText, I& aOut, NumberStyles aStyles, const NumberCulture& aC) {
    aOut = 0;
    Parsed p;
    if (!Scan(aText, aStyles, aC, p)) return false;
    // Shift the decimal point by the exponent; every digit after it must be zero.
    const std::string all = p.intDigits + p.fracDigits;
    // point counts the digits before the shifted decimal point. "1.20e1" gives digits "120" and
    // point 2, so the value is 12 and the last '0' is a permitted fraction.
    const long point = static_cast<long>(p.intDigits.size()) + p.exponent;
    const std::size_t firstNonZero = all.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return true; // zero
    // With the first nonzero digit at or behind the point the value is below 1: "0.05e1" has point
    // 1 and its '5' at index 1.
    if (point <= static_cast<long>(firstNonZero)) return false; // a fraction
    if (point > 40) return false;                                // far too large
    for (std::size_t k = static_cast<std::size_t>(point); k < all.size(); ++k)
        if (all[k] != '0') return false;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (long k = 0; k < point; ++k) {
        // Places beyond the written digits are zeros, so "12e3" has point 5 and reads as 12000.
        const unsigned digit = k < static_cast<long>(all.size()) ? static_cast<unsigned>(all[static_cast<std::size_t>(k)] - '0') : 0u;
        // Tests before multiplying, because unsigned overflow would wrap silently; it is magnitude
        // * 10 + digit <= kMax rearranged.
        if (magnitude > (kMax - digit) / 10u) return false;
        magnitude = magnitude * 10u + digit;
    }
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    if (p.negative) {
        // The negative range reaches one further than the positive. For 32 bits, magnitude
        // 2147483648 is accepted only with a minus sign and is mapped to min() directly, since its
        // positive form does not fit I.
        if (magnitude > limit + 1u) return false;
        aOut = magnitude == limit + 1u ? std::numeric_limits<I>::min() : static_cast<I>(-static_cast<I>(magnitude));
    } else {
        if (magnitude > limit) return false;
        aOut = static_cast<I>(magnitude);
    }
    return true;
}

} // namespace

// The public readers only choose the template type, which sets the rounding or the range limits.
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
