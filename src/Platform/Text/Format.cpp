#include "Platform/Text/Format.h"

#include <cstddef>

namespace Platform {
namespace {

// Characters, not bytes, for alignment: UTF-8 continuation bytes do not count.
std::size_t DisplayLength(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0u) != 0x80u) ++n;
    return n;
}

bool ReadInt(std::string_view s, std::size_t& i, int& out) {
    const std::size_t start = i;
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        if (value > 1000000) return false;
        ++i;
    }
    out = static_cast<int>(value);
    return i > start;
}

void SkipBlanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

} // namespace

std::string FormatArgs(const NumberCulture& aCulture, std::string_view f, std::span<const FormatArg> aArgs) {
    std::string out;
    out.reserve(f.size() + 8 * aArgs.size());
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        if (ch == '}') {
            out.push_back('}');
            i += (i + 1 < f.size() && f[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t itemStart = i;
        std::size_t j = i + 1;
        int index = 0;
        int alignment = 0;
        bool ok = ReadInt(f, j, index);
        SkipBlanks(f, j);
        if (ok && j < f.size() && f[j] == ',') {
            ++j;
            SkipBlanks(f, j);
            const bool left = j < f.size() && f[j] == '-';
            if (left) ++j;
            ok = ReadInt(f, j, alignment);
            if (left) alignment = -alignment;
            SkipBlanks(f, j);
        }
        std::string_view format;
        if (ok && j < f.size() && f[j] == ':') {
            const std::size_t close = f.find('}', j + 1);
            if (close == std::string_view::npos) {
                ok = false;
            } else {
                format = f.substr(j + 1, close - j - 1);
                j = close;
            }
        }
        ok = ok && j < f.size() && f[j] == '}' && index >= 0 && static_cast<std::size_t>(index) < aArgs.size();
        if (!ok) {
            // Keep the malformed item as text and go on after its opening brace.
            out.push_back(f[itemStart]);
            i = itemStart + 1;
            continue;
        }
        if (alignment == 0) {
            AppendFormatted(out, aArgs[static_cast<std::size_t>(index)], format, aCulture);
        } else {
            std::string item;
            AppendFormatted(item, aArgs[static_cast<std::size_t>(index)], format, aCulture);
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
