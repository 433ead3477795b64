/*
 * Writes one value as text under a C#-style format, appending to the caller's string. Except in
 * hexadecimal, a number first becomes a Decimal, its digits and a power of ten, and rounding and
 * scaling work on those digits without floating-point arithmetic. AppendFormatted deals with
 * booleans, texts, NaN and the infinities first, then takes a letter with up to two digits as a
 * standard format and anything else as a custom one. Where a form rounds, it does so before it
 * writes the sign and the digits, because rounding can add a digit or leave zero.
 */
#include "Platform/Text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent. The digits carry no leading
// or trailing zeros; an empty digit string is zero.
struct Decimal {
    // Can stay true for a zero, from -0.0 or after rounding, so the writers test IsZero before
    // they write a sign.
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

// Restores the rule above after the digits have changed. Each leading zero dropped lowers the
// exponent by one to keep the value: 0012 with exponent 1 becomes 12 with exponent -1, both 0.012.
void Trim(Decimal& aD) {
    std::size_t lead = 0;
    while (lead < aD.digits.size() && aD.digits[lead] == '0') ++lead;
    aD.digits.erase(0, lead);
    aD.exponent -= static_cast<int>(lead);
    while (!aD.digits.empty() && aD.digits.back() == '0') aD.digits.pop_back();
    if (aD.digits.empty()) aD.exponent = 0;
}

// The shortest digits that read back to v as the same type (so a float is shortened as a float).
template <class F>
Decimal FromFloating(F aV) {
    // The value must be finite, as the text is split at its 'e', which NaN and infinity do not
    // have.
    Decimal d;
    d.negative = std::signbit(aV);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(aV), std::chars_format::scientific);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exp = 0;
    std::size_t i = e + 1;
    const bool expNegative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    for (; i < s.size(); ++i) exp = exp * 10 + (s[i] - '0');
    // Scientific form has one digit before the point and Decimal has none, hence the one more:
    // 1.5e+03 gives digits 15 with exponent 4.
    d.exponent = (expNegative ? -exp : exp) + 1;
    Trim(d);
    return d;
}

Decimal FromInteger(std::uint64_t aMagnitude, bool aNegative) {
    Decimal d;
    d.negative = aNegative;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, aMagnitude);
    d.digits.assign(buf, res.ptr);
    d.exponent = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// Keeps the first aKeep digits, rounding half away from zero on the digit after them.
void RoundAt(Decimal& aD, int aKeep) {
    if (aKeep >= static_cast<int>(aD.digits.size())) return;
    if (aKeep < 0) { // the first dropped digit is a leading zero
        aD.digits.clear();
        aD.exponent = 0;
        return;
    }
    // With aKeep 0 the result is zero or a single 1 one place higher: 0.6 without decimals has
    // digit 6 and exponent 0, and becomes 1 with exponent 1.
    const bool up = aD.digits[static_cast<std::size_t>(aKeep)] >= '5';
    aD.digits.resize(static_cast<std::size_t>(aKeep));
    if (up) {
        int i = aKeep - 1;
        while (i >= 0 && aD.digits[static_cast<std::size_t>(i)] == '9') {
            aD.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // All kept digits were 9, so the carry makes a new one: 9.96 to one decimal keeps 99,
        // which turns into 00 and then 100 with exponent 2, the value 10.
        if (i < 0) {
            aD.digits.insert(aD.digits.begin(), '1');
            aD.exponent += 1;
        } else {
            ++aD.digits[static_cast<std::size_t>(i)];
        }
    }
    Trim(aD);
}
// Keeps the digits before the point plus the wanted decimals. 2.675 has exponent 1, so two
// decimals keep three digits and give 2.68, since the shortest digits are rounded and not the
// slightly smaller binary value.
void RoundToFraction(Decimal& aD, int aFractionDigits) {
    if (!aD.IsZero()) RoundAt(aD, aD.exponent + aFractionDigits);
}

// Fills with zeros up to the point: 12 with exponent 4 gives 1200. A magnitude below 1 gives an
// empty text, and a caller that wants a 0 there adds it.
std::string IntegerDigits(const Decimal& aD) {
    if (aD.IsZero() || aD.exponent <= 0) return {};
    const std::size_t n = static_cast<std::size_t>(aD.exponent);
    std::string s = aD.digits.substr(0, std::min(n, aD.digits.size()));
    if (n > s.size()) s.append(n - s.size(), '0');
    return s;
}

// Exactly aCount digits after the decimal point (zeros where the number has none).
std::string FractionDigits(const Decimal& aD, int aCount) {
    std::string f;
    for (int i = 0; i < aCount; ++i) {
        // Negative positions are the zeros between the point and the first digit: 0.05 has
        // exponent -1, so two places read positions -1 and 0 and give 05.
        const int pos = aD.exponent + i;
        f.push_back(pos >= 0 && pos < static_cast<int>(aD.digits.size()) ? aD.digits[static_cast<std::size_t>(pos)] : '0');
    }
    return f;
}

void AppendGrouped(std::string& aOut, const std::string& aDigits, const NumberCulture& aC) {
    for (std::size_t j = 0; j < aDigits.size(); ++j) {
        aOut.push_back(aDigits[j]);
        const std::size_t fromRight = aDigits.size() - 1 - j;
        if (fromRight > 0 && fromRight % 3 == 0) aOut += aC.groupSeparator;
    }
}

void AppendFixed(std::string& aOut, Decimal aD, int aDecimals, bool aGrouping, const NumberCulture& aC) {
    RoundToFraction(aD, aDecimals);
    // Tested after rounding, so -0.004 with two decimals is written 0.00 without a minus.
    if (aD.negative && !aD.IsZero()) aOut += aC.negativeSign;
    std::string integer = IntegerDigits(aD);
    if (integer.empty()) integer = "0";
    if (aGrouping)
        AppendGrouped(aOut, integer, aC);
    else
        aOut += integer;
    if (aDecimals > 0) {
        aOut += aC.decimalSeparator;
        aOut += FractionDigits(aD, aDecimals);
    }
}

void AppendExponent(std::string& aOut, int aPower) {
    aOut.push_back('E');
    aOut.push_back(aPower < 0 ? '-' : '+');
    const int magnitude = aPower < 0 ? -aPower : aPower;
    if (magnitude < 10) aOut.push_back('0');
    aOut += std::to_string(magnitude);
}

// The general form of already-rounded digits: fixed while 1e-4 <= |v| < 10^aMaxExponent,
// scientific outside.
void AppendGeneral(std::string& aOut, const Decimal& aD, int aMaxExponent, const NumberCulture& aC) {
    if (aD.IsZero()) {
        aOut.push_back('0');
        return;
    }
    if (aD.negative) aOut += aC.negativeSign;
    const int len = static_cast<int>(aD.digits.size());
    // This exponent is one above the scientific one. With a limit of 15, 1E+14 has exponent 15 and
    // is written out, while 1E+15 has 16 and stays scientific.
    if (aD.exponent > aMaxExponent || aD.exponent < -3) {
        aOut.push_back(aD.digits[0]);
        if (len > 1) {
            aOut += aC.decimalSeparator;
            aOut.append(aD.digits, 1, std::string::npos);
        }
        AppendExponent(aOut, aD.exponent - 1);
        return;
    }
    const std::string integer = IntegerDigits(aD);
    aOut += integer.empty() ? "0" : integer;
    if (len > aD.exponent) {
        aOut += aC.decimalSeparator;
        aOut += FractionDigits(aD, len - aD.exponent);
    }
}

// ---- custom formats ----

struct Token {
    enum Type { Zero, Hash, Point, Comma, Percent, Literal } type;
    std::string_view text; // a slice of the format string
    bool IsDigit() const { return type == Zero || type == Hash; }
};

// Literal tokens are views into aF, which has to outlive them. A backslash makes the next
// character text and is dropped at the end of the format; a quoted part without its closing quote
// runs to the end.
std::vector<Token> ParseCustom(std::string_view aF) {
    std::vector<Token> tokens;
    tokens.reserve(aF.size());
    bool seenPoint = false;
    for (std::size_t i = 0; i < aF.size(); ++i) {
        const char ch = aF[i];
        switch (ch) {
        case '0': tokens.push_back({Token::Zero, {}}); break;
        case '#': tokens.push_back({Token::Hash, {}}); break;
        case '.':
            // Only the first point is the decimal point; later ones are ignored, as the runtime does.
            if (!seenPoint) tokens.push_back({Token::Point, {}});
            seenPoint = true;
            break;
        case ',': tokens.push_back({Token::Comma, {}}); break;
        case '%': tokens.push_back({Token::Percent, {}}); break;
        case '\\':
            if (i + 1 < aF.size()) {
                tokens.push_back({Token::Literal, aF.substr(i + 1, 1)});
                ++i;
            }
            break;
        case '\'':
        case '"': {
            const std::size_t end = aF.find(ch, i + 1);
            const std::size_t stop = end == std::string_view::npos ? aF.size() : end;
            tokens.push_back({Token::Literal, aF.substr(i + 1, stop - i - 1)});
            i = stop;
            break;
        }
        default: tokens.push_back({Token::Literal, aF.substr(i, 1)}); break;
        }
    }
    return tokens;
}

// Goes over the tokens first to count places, commas and percent signs, then scales and rounds the
// number, and last hands its digits to the places. The counts must be complete before rounding, as
// a percent sign may stand at the very end.
void AppendCustom(std::string& aOut, Decimal aD, std::string_view aFormat, const NumberCulture& c) {
    const std::vector<Token> tokens = ParseCustom(aFormat);
    const auto pointIt = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.type == Token::Point; });
    const std::size_t intEnd = static_cast<std::size_t>(pointIt - tokens.begin());
    const bool hasPoint = pointIt != tokens.end();

    // Integer places; the places from the first '0' to the point always show a digit.
    int intPlaces = 0;
    int minInt = 0;
    std::size_t lastIntDigit = 0;
    bool anyIntDigit = false;
    bool zeroSeen = false;
    for (std::size_t i = 0; i < intEnd; ++i) {
        if (!tokens[i].IsDigit()) continue;
        if (tokens[i].type == Token::Zero) zeroSeen = true;
        if (zeroSeen) ++minInt;
        ++intPlaces;
        lastIntDigit = i;
        anyIntDigit = true;
    }
    // A comma between integer places groups, so #,##0 writes 1234567 as 1,234,567; the two
    // trailing commas of 0,, scale it down to 1.
    bool grouping = false;
    int scale = 0;
    bool digitBefore = false;
    for (std::size_t i = 0; i < intEnd; ++i) {
        if (tokens[i].IsDigit()) digitBefore = true;
        if (tokens[i].type != Token::Comma) continue;
        if (anyIntDigit && i > lastIntDigit)
            ++scale; // commas after the last integer place divide by 1000 each
        else if (digitBefore)
            grouping = true;
    }
    int fracPlaces = 0;
    int minFrac = 0;
    if (hasPoint)
        for (std::size_t i = intEnd + 1; i < tokens.size(); ++i) {
            if (!tokens[i].IsDigit()) continue;
            ++fracPlaces;
            // Ends at the last '0', so a '#' before it is held too: 0.#0 shows two decimals even
            // for a whole number.
            if (tokens[i].type == Token::Zero) minFrac = fracPlaces;
        }
    const int percents =
        static_cast<int>(std::count_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.type == Token::Percent; }));

    // Scaling only moves the point and so is exact. It has to come before rounding: 0.256 under 0%
    // moves to 25.6 and gives 26%, where rounding first would leave 0.
    if (!aD.IsZero()) aD.exponent += 2 * percents - 3 * scale;
    RoundToFraction(aD, fracPlaces);

    std::string integer = IntegerDigits(aD);
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
    std::string fraction = FractionDigits(aD, fracPlaces);
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();

    // The sign goes ahead of the whole format, literals included: -5 under $0 gives -$5.
    if (aD.negative && !aD.IsZero()) aOut += c.negativeSign;
    auto emitInt = [&](std::size_t j) {
        aOut.push_back(integer[j]);
        const std::size_t fromRight = integer.size() - 1 - j;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) aOut += c.groupSeparator;
    };
    const int intLen = static_cast<int>(integer.size());
    int k = 0; // integer place index from the left
    std::size_t m = 0; // fraction place index
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (hasPoint && i == intEnd) {
            // No place before the point has taken the integer digits, so they are written here:
            // 12.5 under .00 gives 12.50.
            if (intPlaces == 0)
                for (std::size_t j = 0; j < integer.size(); ++j) emitInt(j);
            // Optional decimals that were all zero take the separator with them: 2 under 0.##
            // gives 2.
            if (!fraction.empty()) aOut += c.decimalSeparator;
            continue;
        }
        const bool inFraction = hasPoint && i > intEnd;
        switch (t.type) {
        case Token::Zero:
        case Token::Hash:
            if (inFraction) {
                if (m < fraction.size()) aOut.push_back(fraction[m]);
                ++m;
            } else {
                // The first place also takes every digit beyond the places given.
                if (k == 0)
                    for (int j = 0; j < intLen - intPlaces; ++j) emitInt(static_cast<std::size_t>(j));
                // Places are matched to digits from the right: 1234 under 0-00 gives 12-34. With
                // fewer digits than places the index starts below zero, so 7 under ### is written
                // by the last place alone.
                const int idx = intLen - (intPlaces - k);
                if (idx >= 0) emitInt(static_cast<std::size_t>(idx));
                ++k;
            }
            break;
        case Token::Percent: aOut.push_back('%'); break;
        case Token::Literal: aOut += t.text; break;
        case Token::Comma:
        case Token::Point: break;
        }
    }
}

// ---- dispatch ----

struct StandardFormat {
    char letter = 0;
    int precision = -1; // -1: not given
};

// Takes a letter with at most two digits, such as F or N12, and leaves aOut untouched otherwise.
// Without digits the precision stays -1, which is not the same as a given 0.
bool ParseStandard(std::string_view aF, StandardFormat& aOut) {
    if (aF.empty() || aF.size() > 3) return false;
    const char l = aF[0];
    if (!((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z'))) return false;
    int p = -1;
    for (std::size_t i = 1; i < aF.size(); ++i) {
        if (aF[i] < '0' || aF[i] > '9') return false;
        p = (p < 0 ? 0 : p * 10) + (aF[i] - '0');
    }
    aOut.letter = l;
    aOut.precision = p;
    return true;
}

bool IsInteger(const FormatArg& aV) {
    return aV.kind() == FormatArg::Kind::Signed || aV.kind() == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& aV) {
    switch (aV.kind()) {
    case FormatArg::Kind::Signed: {
        const std::int64_t s = aV.signedValue();
        // Negating as unsigned also gives the right magnitude for the lowest 64-bit value, which
        // has no positive counterpart.
        const std::uint64_t magnitude = s < 0 ? 0u - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
        return FromInteger(magnitude, s < 0);
    }
    case FormatArg::Kind::Unsigned: return FromInteger(aV.unsignedValue(), false);
    case FormatArg::Kind::Float: return FromFloating(aV.floatValue());
    case FormatArg::Kind::Double: return FromFloating(aV.doubleValue());
    default: return {};
    }
}

void AppendHex(std::string& aOut, const FormatArg& aV, bool aUpper, int aMinDigits) {
    std::uint64_t u = aV.kind() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(aV.signedValue()) : aV.unsignedValue();
    // A negative value arrives sign-extended to 64 bits, so the mask is what makes an int of -1
    // FFFFFFFF and not sixteen F. Types of 64 bits skip it, because shifting by 64 is undefined.
    if (aV.bits() > 0 && aV.bits() < 64) u &= (std::uint64_t{1} << aV.bits()) - 1u; // two's complement of the type's width
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, u, 16);
    std::string digits(buf, res.ptr);
    if (aUpper)
        for (auto& ch : digits)
            if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    if (static_cast<int>(digits.size()) < aMinDigits) aOut.append(static_cast<std::size_t>(aMinDigits) - digits.size(), '0');
    aOut += digits;
}

} // namespace

void AppendFormatted(std::string& aOut, const FormatArg& aV, std::string_view aFormat, const NumberCulture& aC) {
    switch (aV.kind()) {
    case FormatArg::Kind::Bool: aOut += aV.boolValue() ? "True" : "False"; return;
    case FormatArg::Kind::Text: aOut += aV.text(); return;
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: {
        const double x = aV.kind() == FormatArg::Kind::Float ? static_cast<double>(aV.floatValue()) : aV.doubleValue();
        if (std::isnan(x)) {
            aOut += aC.nanSymbol;
            return;
        }
        if (std::isinf(x)) {
            aOut += x > 0 ? aC.positiveInfinitySymbol : aC.negativeInfinitySymbol;
            return;
        }
        break;
    }
    default: break;
    }

    StandardFormat standard;
    if (aFormat.empty() || ParseStandard(aFormat, standard)) {
        // An empty format leaves the letter at 0 and reaches the default form. Only X looks at the
        // original case, for its digits.
        const char letter = static_cast<char>(standard.letter >= 'a' ? standard.letter - 'a' + 'A' : standard.letter);
        const int p = standard.precision;
        switch (letter) {
        case 'F': AppendFixed(aOut, ToDecimal(aV), p < 0 ? 2 : p, false, aC); return;
        case 'N': AppendFixed(aOut, ToDecimal(aV), p < 0 ? 2 : p, true, aC); return;
        case 'D':
            // D and X are for integers; a float or double leaves the switch and gets the default
            // form.
            if (IsInteger(aV)) {
                const Decimal d = ToDecimal(aV);
                std::string digits = IntegerDigits(d);
                if (digits.empty()) digits = "0";
                if (d.negative && !d.IsZero()) aOut += aC.negativeSign;
                // The width counts digits and not the sign: -7 under D3 gives -007.
                if (static_cast<int>(digits.size()) < p) aOut.append(static_cast<std::size_t>(p) - digits.size(), '0');
                aOut += digits;
                return;
            }
            break;
        case 'X':
            if (IsInteger(aV)) {
                AppendHex(aOut, aV, standard.letter == 'X', p);
                return;
            }
            break;
        case 'G':
            if (p > 0) {
                Decimal d = ToDecimal(aV);
                // The precision is also the limit for fixed notation: 1234.5 under G3 keeps 123
                // with exponent 4 and gives 1.23E+03.
                RoundAt(d, p);
                AppendGeneral(aOut, d, p, aC);
                return;
            }
            break;
        default: break; // "", "R" and formats this writer does not know: the default form
        }
        Decimal d = ToDecimal(aV);
        // Integers write all their digits at any size and do not turn scientific.
        if (IsInteger(aV)) {
            if (d.negative && !d.IsZero()) aOut += aC.negativeSign;
            const std::string digits = IntegerDigits(d);
            aOut += digits.empty() ? "0" : digits;
            return;
        }
        d.negative = d.negative && !d.IsZero(); // negative zero writes "0"
        AppendGeneral(aOut, d, 15, aC);
        return;
    }
    // Booleans and texts have returned above, so ToDecimal gets a number here.
    AppendCustom(aOut, ToDecimal(aV), aFormat, aC);
}

std::string ToString(const FormatArg& aValue, std::string_view aFormat, const NumberCulture& aCulture) {
    std::string out;
    AppendFormatted(out, aValue, aFormat, aCulture);
    return out;
}

std::string ToStringInvariant(const FormatArg& aValue, std::string_view aFormat) {
    return ToString(aValue, aFormat, NumberCulture::Invariant());
}

} // namespace Platform
