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
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

void Trim(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// The shortest digits that read back to v as the same type (so a float is shortened as a float).
template <class F>
Decimal FromFloating(F v) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    int exp = 0;
    std::size_t i = e + 1;
    const bool expNegative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    for (; i < s.size(); ++i) exp = exp * 10 + (s[i] - '0');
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
void RoundAt(Decimal& d, int aKeep) {
    if (aKeep >= static_cast<int>(d.digits.size())) return;
    if (aKeep < 0) { // the first dropped digit is a leading zero
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(aKeep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(aKeep));
    if (up) {
        int i = aKeep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    Trim(d);
}
void RoundToFraction(Decimal& d, int aFractionDigits) {
    if (!d.IsZero()) RoundAt(d, d.exponent + aFractionDigits);
}

std::string IntegerDigits(const Decimal& d) {
    if (d.IsZero() || d.exponent <= 0) return {};
    const std::size_t n = static_cast<std::size_t>(d.exponent);
    std::string s = d.digits.substr(0, std::min(n, d.digits.size()));
    if (n > s.size()) s.append(n - s.size(), '0');
    return s;
}

// Exactly aCount digits after the decimal point (zeros where the number has none).
std::string FractionDigits(const Decimal& d, int aCount) {
    std::string f;
    for (int i = 0; i < aCount; ++i) {
        const int pos = d.exponent + i;
        f.push_back(pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(pos)] : '0');
    }
    return f;
}

void AppendGrouped(std::string& out, const std::string& digits, const NumberCulture& c) {
    for (std::size_t j = 0; j < digits.size(); ++j) {
        out.push_back(digits[j]);
        const std::size_t fromRight = digits.size() - 1 - j;
        if (fromRight > 0 && fromRight % 3 == 0) out += c.groupSeparator;
    }
}

void AppendFixed(std::string& out, Decimal d, int aDecimals, bool aGrouping, const NumberCulture& c) {
    RoundToFraction(d, aDecimals);
    if (d.negative && !d.IsZero()) out += c.negativeSign;
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    if (aGrouping)
        AppendGrouped(out, integer, c);
    else
        out += integer;
    if (aDecimals > 0) {
        out += c.decimalSeparator;
        out += FractionDigits(d, aDecimals);
    }
}

void AppendExponent(std::string& out, int aPower) {
    out.push_back('E');
    out.push_back(aPower < 0 ? '-' : '+');
    const int magnitude = aPower < 0 ? -aPower : aPower;
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
}

// The general form of already-rounded digits: fixed while 1e-4 <= |v| < 10^aMaxExponent,
// scientific outside.
void AppendGeneral(std::string& out, const Decimal& d, int aMaxExponent, const NumberCulture& c) {
    if (d.IsZero()) {
        out.push_back('0');
        return;
    }
    if (d.negative) out += c.negativeSign;
    const int len = static_cast<int>(d.digits.size());
    if (d.exponent > aMaxExponent || d.exponent < -3) {
        out.push_back(d.digits[0]);
        if (len > 1) {
            out += c.decimalSeparator;
            out.append(d.digits, 1, std::string::npos);
        }
        AppendExponent(out, d.exponent - 1);
        return;
    }
    const std::string integer = IntegerDigits(d);
    out += integer.empty() ? "0" : integer;
    if (len > d.exponent) {
        out += c.decimalSeparator;
        out += FractionDigits(d, len - d.exponent);
    }
}

// ---- custom formats ----

struct Token {
    enum Type { Zero, Hash, Point, Comma, Percent, Literal } type;
    std::string_view text; // a slice of the format string
    bool IsDigit() const { return type == Zero || type == Hash; }
};

std::vector<Token> ParseCustom(std::string_view f) {
    std::vector<Token> tokens;
    tokens.reserve(f.size());
    bool seenPoint = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char ch = f[i];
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
            if (i + 1 < f.size()) {
                tokens.push_back({Token::Literal, f.substr(i + 1, 1)});
                ++i;
            }
            break;
        case '\'':
        case '"': {
            const std::size_t end = f.find(ch, i + 1);
            const std::size_t stop = end == std::string_view::npos ? f.size() : end;
            tokens.push_back({Token::Literal, f.substr(i + 1, stop - i - 1)});
            i = stop;
            break;
        }
        default: tokens.push_back({Token::Literal, f.substr(i, 1)}); break;
        }
    }
    return tokens;
}

void AppendCustom(std::string& out, Decimal d, std::string_view aFormat, const NumberCulture& c) {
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
            if (tokens[i].type == Token::Zero) minFrac = fracPlaces;
        }
    const int percents =
        static_cast<int>(std::count_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.type == Token::Percent; }));

    if (!d.IsZero()) d.exponent += 2 * percents - 3 * scale;
    RoundToFraction(d, fracPlaces);

    std::string integer = IntegerDigits(d);
    if (static_cast<int>(integer.size()) < minInt) integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
    std::string fraction = FractionDigits(d, fracPlaces);
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();

    if (d.negative && !d.IsZero()) out += c.negativeSign;
    auto emitInt = [&](std::size_t j) {
        out.push_back(integer[j]);
        const std::size_t fromRight = integer.size() - 1 - j;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out += c.groupSeparator;
    };
    const int intLen = static_cast<int>(integer.size());
    int k = 0; // integer place index from the left
    std::size_t m = 0; // fraction place index
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (hasPoint && i == intEnd) {
            if (intPlaces == 0)
                for (std::size_t j = 0; j < integer.size(); ++j) emitInt(j);
            if (!fraction.empty()) out += c.decimalSeparator;
            continue;
        }
        const bool inFraction = hasPoint && i > intEnd;
        switch (t.type) {
        case Token::Zero:
        case Token::Hash:
            if (inFraction) {
                if (m < fraction.size()) out.push_back(fraction[m]);
                ++m;
            } else {
                // The first place also takes every digit beyond the places given.
                if (k == 0)
                    for (int j = 0; j < intLen - intPlaces; ++j) emitInt(static_cast<std::size_t>(j));
                const int idx = intLen - (intPlaces - k);
                if (idx >= 0) emitInt(static_cast<std::size_t>(idx));
                ++k;
            }
            break;
        case Token::Percent: out.push_back('%'); break;
        case Token::Literal: out += t.text; break;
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

bool ParseStandard(std::string_view f, StandardFormat& out) {
    if (f.empty() || f.size() > 3) return false;
    const char l = f[0];
    if (!((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z'))) return false;
    int p = -1;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
        p = (p < 0 ? 0 : p * 10) + (f[i] - '0');
    }
    out.letter = l;
    out.precision = p;
    return true;
}

bool IsInteger(const FormatArg& v) {
    return v.kind() == FormatArg::Kind::Signed || v.kind() == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& v) {
    switch (v.kind()) {
    case FormatArg::Kind::Signed: {
        const std::int64_t s = v.signedValue();
        const std::uint64_t magnitude = s < 0 ? 0u - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
        return FromInteger(magnitude, s < 0);
    }
    case FormatArg::Kind::Unsigned: return FromInteger(v.unsignedValue(), false);
    case FormatArg::Kind::Float: return FromFloating(v.floatValue());
    case FormatArg::Kind::Double: return FromFloating(v.doubleValue());
    default: return {};
    }
}

void AppendHex(std::string& out, const FormatArg& v, bool aUpper, int aMinDigits) {
    std::uint64_t u = v.kind() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(v.signedValue()) : v.unsignedValue();
    if (v.bits() > 0 && v.bits() < 64) u &= (std::uint64_t{1} << v.bits()) - 1u; // two's complement of the type's width
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, u, 16);
    std::string digits(buf, res.ptr);
    if (aUpper)
        for (auto& ch : digits)
            if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    if (static_cast<int>(digits.size()) < aMinDigits) out.append(static_cast<std::size_t>(aMinDigits) - digits.size(), '0');
    out += digits;
}

} // namespace

void AppendFormatted(std::string& out, const FormatArg& v, std::string_view aFormat, const NumberCulture& c) {
    switch (v.kind()) {
    case FormatArg::Kind::Bool: out += v.boolValue() ? "True" : "False"; return;
    case FormatArg::Kind::Text: out += v.text(); return;
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: {
        const double x = v.kind() == FormatArg::Kind::Float ? static_cast<double>(v.floatValue()) : v.doubleValue();
        if (std::isnan(x)) {
            out += c.nanSymbol;
            return;
        }
        if (std::isinf(x)) {
            out += x > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
            return;
        }
        break;
    }
    default: break;
    }

    StandardFormat standard;
    if (aFormat.empty() || ParseStandard(aFormat, standard)) {
        const char letter = static_cast<char>(standard.letter >= 'a' ? standard.letter - 'a' + 'A' : standard.letter);
        const int p = standard.precision;
        switch (letter) {
        case 'F': AppendFixed(out, ToDecimal(v), p < 0 ? 2 : p, false, c); return;
        case 'N': AppendFixed(out, ToDecimal(v), p < 0 ? 2 : p, true, c); return;
        case 'D':
            if (IsInteger(v)) {
                const Decimal d = ToDecimal(v);
                std::string digits = IntegerDigits(d);
                if (digits.empty()) digits = "0";
                if (d.negative && !d.IsZero()) out += c.negativeSign;
                if (static_cast<int>(digits.size()) < p) out.append(static_cast<std::size_t>(p) - digits.size(), '0');
                out += digits;
                return;
            }
            break;
        case 'X':
            if (IsInteger(v)) {
                AppendHex(out, v, standard.letter == 'X', p);
                return;
            }
            break;
        case 'G':
            if (p > 0) {
                Decimal d = ToDecimal(v);
                RoundAt(d, p);
                AppendGeneral(out, d, p, c);
                return;
            }
            break;
        default: break; // "", "R" and formats this writer does not know: the default form
        }
        Decimal d = ToDecimal(v);
        if (IsInteger(v)) {
            if (d.negative && !d.IsZero()) out += c.negativeSign;
            const std::string digits = IntegerDigits(d);
            out += digits.empty() ? "0" : digits;
            return;
        }
        d.negative = d.negative && !d.IsZero(); // negative zero writes "0"
        AppendGeneral(out, d, 15, c);
        return;
    }
    AppendCustom(out, ToDecimal(v), aFormat, c);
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
