/*
 * Walks the format once from left to right, copying plain text and replacing each item by its
 * argument, whose text comes from AppendFormatted. An item is read ahead with a second position
 * while the first stays on its brace, so a malformed item can be given up without losing a
 * character.
 */
#include "Platform/Text/Format.h"

#include <cstddef>

namespace Platform {
namespace {

// Characters, not bytes, for alignment: UTF-8 continuation bytes do not count.
std::size_t DisplayLength(std::string_view aS) {
    std::size_t n = 0;
    for (unsigned char ch : aS)
        if ((ch & 0xC0u) != 0x80u) ++n;
    return n;
}

// Moves aI past the digits it reads and fails when there are none. The cap of 1000000 keeps the
// value from overflowing and also bounds the padding that an alignment can ask for.
bool ReadInt(std::string_view aS, std::size_t& aI, int& aOut) {
    const std::size_t start = aI;
    long value = 0;
    while (aI < aS.size() && aS[aI] >= '0' && aS[aI] <= '9') {
        value = value * 10 + (aS[aI] - '0');
        if (value > 1000000) return false;
        ++aI;
    }
    aOut = static_cast<int>(value);
    return aI > start;
}

void SkipBlanks(std::string_view aS, std::size_t& aI) {
    while (aI < aS.size() && aS[aI] == ' ') ++aI;
}

} // namespace

std::string FormatArgs(const NumberCulture& aCulture, std::string_view aF, std::span<const FormatArg> aArgs) {
    std::string out;
    out.reserve(aF.size() + 8 * aArgs.size());
    std::size_t i = 0;
    while (i < aF.size()) {
        const char ch = aF[i];
        // A lone closing brace is kept as text, and a pair gives one.
        if (ch == '}') {
            out.push_back('}');
            i += (i + 1 < aF.size() && aF[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (i + 1 < aF.size() && aF[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t itemStart = i;
        std::size_t j = i + 1;
        int index = 0;
        int alignment = 0;
        bool ok = ReadInt(aF, j, index);
        SkipBlanks(aF, j);
        if (ok && j < aF.size() && aF[j] == ',') {
            ++j;
            SkipBlanks(aF, j);
            const bool left = j < aF.size() && aF[j] == '-';
            if (left) ++j;
            ok = ReadInt(aF, j, alignment);
            if (left) alignment = -alignment;
            SkipBlanks(aF, j);
        }
        std::string_view format;
        if (ok && j < aF.size() && aF[j] == ':') {
            // The format part runs to the first closing brace, so it cannot contain one itself.
            const std::size_t close = aF.find('}', j + 1);
            if (close == std::string_view::npos) {
                ok = false;
            } else {
                format = aF.substr(j + 1, close - j - 1);
                j = close;
            }
        }
        ok = ok && j < aF.size() && aF[j] == '}' && index >= 0 && static_cast<std::size_t>(index) < aArgs.size();
        if (!ok) {
            // Keep the malformed item as text and go on after its opening brace.
            out.push_back(aF[itemStart]);
            // Only the brace is consumed, so an item further on still works: "{x {0}" writes "{x "
            // and then the first argument.
            i = itemStart + 1;
            continue;
        }
        if (alignment == 0) {
            AppendFormatted(out, aArgs[static_cast<std::size_t>(index)], format, aCulture);
        } else {
            std::string item;
            AppendFormatted(item, aArgs[static_cast<std::size_t>(index)], format, aCulture);
            // The width is a minimum and longer text is not cut. For "abc", a width of 5 puts two
            // blanks in front and -5 puts them behind.
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            const std::size_t len = DisplayLength(item);
            const std::size_t pad = len < width ? width - len : 0;
            if (alignment > 0) out.append(pad, ' ');
            out += item;
            if (alignment < 0) out.append(pad, ' ');
        }
        i = j + 1;
    }
    return out;
}

} // namespace Platform
