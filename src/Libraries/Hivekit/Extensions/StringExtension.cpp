/*
 * Parses and reshapes short texts: hex colours, plain decimals, display names and paths. The
 * functions hold no state and work on views, with the pointer overloads settling null before they
 * forward to the view ones. Bad input is answered in two ways: the colour parser throws, while the
 * number and path helpers return a fallback value or the text itself.
 */
#include "Libraries/Hivekit/Extensions/StringExtension.h"

#include "Libraries/Hivekit/Utils/A.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Hivekit::Extensions::StringExtension {
namespace {

// White space as the runtime's Trim understands it, for the ASCII range the game uses.
bool IsSpace(char aC) { return aC == ' ' || aC == '\t' || aC == '\n' || aC == '\r' || aC == '\v' || aC == '\f'; }
bool IsUpper(char aC) { return aC >= 'A' && aC <= 'Z'; }
bool IsDigit(char aC) { return aC >= '0' && aC <= '9'; }
char ToUpper(char aC) { return aC >= 'a' && aC <= 'z' ? static_cast<char>(aC - 'a' + 'A') : aC; }

// Reads hex digits as one number, like the runtime's hex number parser.
int ParseHex(std::string_view aDigits) {
    if (aDigits.empty()) throw std::invalid_argument("Input string was not in a correct format.");
    int value = 0;
    // Each digit shifts the earlier ones up by one hex place: "80" gives 8 * 16 + 0 = 128. Channel
    // passes two digits at most, so the value stays within 0 to 255.
    for (char c : aDigits) {
        const int digit = HexToInt(c);
        if (digit < 0) throw std::invalid_argument("Input string was not in a correct format.");
        value = value * 16 + digit;
    }
    return value;
}

float Channel(std::string_view aDigits) { return static_cast<float>(ParseHex(aDigits)) / 255.0f; }

// One digit read twice ("F" -> "FF").
float DoubledChannel(char aDigit) {
    // Doubling equals multiplying by 17, which spreads 0 to 15 over the full 0 to 255: '8' becomes
    // "88", 136, about 0.533.
    const char pair[2] = {aDigit, aDigit};
    return Channel(std::string_view(pair, 2));
}

} // namespace

bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces) {
    // The null test must come first, since building a view from a null pointer is undefined.
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces) {
    if (!aTrimSpaces) return aStr.empty();
    // One character that is not white space settles the answer, so nothing has to be trimmed or
    // copied.
    for (char c : aStr) {
        if (!IsSpace(c)) return false;
    }
    return true;
}

Platform::Color HexToColor(std::string_view aHex) {
    if (!aHex.empty() && aHex.front() == '#') aHex.remove_prefix(1);
    // Six or more digits are read in pairs, fewer as single digits. "#FF8000" gives 1, about 0.502
    // and 0; "#F80" gives 1, about 0.533 and 0. Alpha is read only at exactly eight or four
    // digits.
    if (aHex.size() >= 6) {
        const float a = aHex.size() == 8 ? Channel(aHex.substr(6, 2)) : 1.0f;
        return {Channel(aHex.substr(0, 2)), Channel(aHex.substr(2, 2)), Channel(aHex.substr(4, 2)), a};
    }
    if (aHex.size() < 3) throw std::invalid_argument("Input string was not in a correct format.");
    const float a = aHex.size() == 4 ? DoubledChannel(aHex[3]) : 1.0f;
    return {DoubledChannel(aHex[0]), DoubledChannel(aHex[1]), DoubledChannel(aHex[2]), a};
}

int HexToInt(char aHexValue) {
    if (aHexValue >= '0' && aHexValue <= '9') return aHexValue - '0';
    if (aHexValue >= 'a' && aHexValue <= 'f') return aHexValue - 'a' + 10;
    if (aHexValue >= 'A' && aHexValue <= 'F') return aHexValue - 'A' + 10;
    return -1;
}

std::string Nicify(std::string_view aStr) {
    std::string out;
    if (aStr.empty()) return out;
    // Each character after the first adds at most one blank, so twice the length is enough.
    out.reserve(aStr.size() * 2);
    out.push_back(aStr[0] == '_' ? ' ' : ToUpper(aStr[0]));
    for (std::size_t i = 1; i < aStr.size(); ++i) {
        const char c = aStr[i];
        // The neighbour is taken from the input, not from the output, so a "_" already written as
        // a blank still counts as "_" here.
        const char previous = aStr[i - 1];
        if (c == '_') {
            out.push_back(' ');
            continue;
        }
        // Each capital in a run is split off, so "HTTPPort" becomes "H T T P Port", while a run of
        // digits stays whole: "ab12" becomes "Ab 12".
        if (IsUpper(c) && previous != '_' && previous != ' ') out.push_back(' ');
        else if (IsDigit(c) && previous != ' ' && previous != '_' && !IsDigit(previous)) out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

float ToFloat(const char* aStr, float aDefaultValue) {
    return aStr == nullptr ? aDefaultValue : ToFloat(std::string_view(aStr), aDefaultValue);
}

float ToFloat(std::string_view aStr, float aDefaultValue) {
    if (aStr.empty()) return aDefaultValue;
    bool sawPoint = false;
    bool sawDigit = false;
    bool sawNonZeroWhole = false;
    // This scan settles the accepted form before parsing, because from_chars by itself would also
    // take a leading minus, "inf" and "nan".
    for (char c : aStr) {
        if (c == '.') {
            if (sawPoint) return 0.0f;
            sawPoint = true;
        } else if (IsDigit(c)) {
            sawDigit = true;
            // A non-zero digit before the point means the value is at least 1, which is needed
            // below to read a range error.
            if (!sawPoint && c != '0') sawNonZeroWhole = true;
        } else {
            return 0.0f;
        }
    }
    // Catches a text that is only ".".
    if (!sawDigit) return 0.0f;
    // std::from_chars never consults a locale; it wants a digit before the point.
    std::string text;
    if (aStr.front() == '.') text.push_back('0');
    text.append(aStr);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars reports too large and too small with the same error. With a non-zero whole part
    // it can only be too large, so infinity; otherwise it is a tiny fraction, so 0.
    if (error == std::errc::result_out_of_range)
        return sawNonZeroWhole ? std::numeric_limits<float>::infinity() : 0.0f;
    if (error != std::errc() || end != text.data() + text.size()) return 0.0f;
    return value;
}

int LastIndexOfAnySlash(std::string_view aStr) {
    std::size_t found = aStr.rfind('/');
    // Backslashes count only when there is no "/" at all: in "a/b\c" the result is 1, not 3.
    if (found == std::string_view::npos) found = aStr.rfind('\\');
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

std::string Parent(std::string_view aDir) {
    if (aDir.size() <= 1) return std::string(aDir);
    // One kind of separator is chosen for the whole text, so in a text with "/" a backslash is an
    // ordinary character.
    const char separator = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    const std::size_t last = aDir.rfind(separator);
    if (last == std::string_view::npos) return std::string(aDir);
    if (last + 1 < aDir.size()) return std::string(aDir.substr(0, last));
    // Ends with the separator: keep up to and including the one before it.
    if (last == 0) return std::string(aDir);
    // The search starts left of the closing separator. For "a/b/" last is 3 and before is 1,
    // giving "a/"; "a/" has no earlier one and comes back unchanged.
    const std::size_t before = aDir.rfind(separator, last - 1);
    if (before == std::string_view::npos) return std::string(aDir);
    return std::string(aDir.substr(0, before + 1));
}

std::string FileOrDirectoryName(std::string_view aPath) {
    if (aPath.size() < 2) return std::string(aPath);
    int lastSlash = LastIndexOfAnySlash(aPath);
    const std::size_t dot = aPath.rfind('.');
    // A dot before the last slash belongs to a directory, so "a/b.c/d" keeps its text and yields
    // "d".
    if (dot != std::string_view::npos && static_cast<int>(dot) > lastSlash) aPath = aPath.substr(0, dot);
    // A closing slash is cut and the slash searched again, or the name would be empty: "a/b/"
    // becomes "a/b", then "b".
    if (lastSlash >= 0 && static_cast<std::size_t>(lastSlash) == aPath.size() - 1) {
        aPath.remove_suffix(1);
        lastSlash = LastIndexOfAnySlash(aPath);
    }
    // Without a slash the index is -1, so the name starts at 0.
    return std::string(aPath.substr(static_cast<std::size_t>(lastSlash + 1)));
}

void Detail::LogEvalError(std::string_view aError, std::string_view aPath) {
    // The engine adds the failure's stack trace; the path evaluated is what locates this one.
    A::Error("EvalAsProperty error (" + std::string(aError) + ")\n" + "while reading `" + std::string(aPath) + "`",
             "StringExtension");
}

} // namespace Hivekit::Extensions::StringExtension
