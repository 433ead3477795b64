#include "Platform/Serialization/Json.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Platform {
namespace {

constexpr std::size_t kExcerptLength = 40;

// The line of the first bracket that opens a level deeper than the limit; 0 when the text stays
// within it. Brackets inside strings do not count. Malformed text is left to the parser. The
// scan jumps over each string to its closing quote (one not escaped by an odd run of
// backslashes) and counts lines only when it refuses: a scene file is mostly strings.
std::size_t TooDeepAt(std::string_view aText) {
    const char* const begin = aText.data();
    const char* const end = begin + aText.size();
    int depth = 0;
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
        case '"': {
            const char* quote = p + 1;
            for (;;) {
                quote = static_cast<const char*>(std::memchr(quote, '"', static_cast<std::size_t>(end - quote)));
                if (quote == nullptr) return 0; // an unterminated string: the parser says so
                const char* run = quote;
                while (run > p + 1 && run[-1] == '\\') --run;
                if ((quote - run) % 2 == 0) break;
                ++quote;
            }
            p = quote;
            break;
        }
        case '[':
        case '{':
            if (++depth > kMaxJsonDepth) return 1 + static_cast<std::size_t>(std::count(begin, p, '\n'));
            break;
        case ']':
        case '}': --depth; break;
        default: break;
        }
    }
    return 0;
}

// Appends the start of aValue to aOut, stopping once aOut holds more than the excerpt length.
// Each level appends its bracket before going down, so the recursion is at most as deep as the
// excerpt is long, whatever the depth of the value.
template <class J>
void AppendExcerpt(const J& aValue, std::string& aOut) {
    if (aOut.size() > kExcerptLength) return;
    if (aValue.is_array() || aValue.is_object()) {
        const bool isObject = aValue.is_object();
        aOut += isObject ? '{' : '[';
        bool first = true;
        for (auto it = aValue.begin(); it != aValue.end() && aOut.size() <= kExcerptLength; ++it) {
            if (!first) aOut += ',';
            first = false;
            if (isObject) {
                AppendExcerpt(J(it.key()), aOut);
                aOut += ':';
            }
            AppendExcerpt(*it, aOut);
        }
        aOut += isObject ? '}' : ']';
        return;
    }
    if (aValue.is_string()) {
        // Only the part that can show is escaped; a cut inside a UTF-8 sequence is dropped.
        const auto& text = aValue.template get_ref<const typename J::string_t&>();
        const J shown(text.substr(0, kExcerptLength + 1));
        aOut += shown.dump(-1, ' ', false, J::error_handler_t::ignore);
        return;
    }
    aOut += aValue.dump();
}

template <class J>
std::string Describe(const J& aValue) {
    std::string text;
    AppendExcerpt(aValue, text);
    if (text.size() > kExcerptLength) {
        // Cut before a character, never inside a UTF-8 sequence.
        std::size_t cut = kExcerptLength - 3;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

} // namespace

Result<Json> ReadJson(std::string_view aText, const std::string& aFile) {
    if (const std::size_t line = TooDeepAt(aText); line != 0)
        return Fail(aFile + ": line " + std::to_string(line) + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels");
    try {
        return Json::parse(aText);
    } catch (const Json::exception& e) {
        // Every error of the library: malformed text, and numbers it cannot hold (1e400).
        return Fail(aFile + ": not valid JSON: " + e.what());
    }
}

std::string DescribeJson(const Json& aValue) { return Describe(aValue); }
std::string DescribeJson(const nlohmann::json& aValue) { return Describe(aValue); }

} // namespace Platform
