#include "Platform/Serialization/Json.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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

// Builds our document from a quick reader's events, as the JSON library's own parse builds it:
// negative whole numbers signed, other whole numbers unsigned, the rest double; keys in file
// order, and a repeated key keeping its first place and taking the later value.
class DocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentBuilder> {
public:
    explicit DocumentBuilder(Json& aRoot) : _root(aRoot) {}

    bool Null() { return Put(Json(nullptr)); }
    bool Bool(bool aValue) { return Put(Json(aValue)); }
    bool Int(int aValue) { return Put(Json(static_cast<std::int64_t>(aValue))); }
    bool Uint(unsigned aValue) { return Put(Json(static_cast<std::uint64_t>(aValue))); }
    bool Int64(std::int64_t aValue) { return Put(Json(aValue)); }
    bool Uint64(std::uint64_t aValue) { return Put(Json(aValue)); }
    bool Double(double aValue) { return Put(Json(aValue)); }
    bool String(const char* aText, rapidjson::SizeType aLength, bool) { return Put(Json(std::string(aText, aLength))); }
    bool Key(const char* aText, rapidjson::SizeType aLength, bool) {
        _keys.emplace_back(aText, aLength);
        return true;
    }
    bool StartObject() { return Open(); }
    bool EndObject(rapidjson::SizeType aCount) {
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(aCount);
        const std::size_t values = _values.size() - aCount;
        const std::size_t keys = _keys.size() - aCount;
        for (std::size_t i = 0; i < aCount; ++i) {
            std::string& key = _keys[keys + i];
            Json& value = _values[values + i];
            const auto same = std::find_if(members.begin(), members.end(), [&](const auto& aMember) { return aMember.first == key; });
            if (same != members.end()) same->second = std::move(value);
            else members.emplace_back(std::move(key), std::move(value));
        }
        _values.resize(values);
        _keys.resize(keys);
        return Close(std::move(object));
    }
    bool StartArray() { return Open(); }
    bool EndArray(rapidjson::SizeType aCount) {
        Json array(Json::value_t::array);
        auto& items = array.get_ref<Json::array_t&>();
        const auto first = _values.end() - static_cast<std::ptrdiff_t>(aCount);
        items.assign(std::make_move_iterator(first), std::make_move_iterator(_values.end()));
        _values.erase(first, _values.end());
        return Close(std::move(array));
    }

private:
    // The values and keys of the open containers wait on two stacks, in file order; a container
    // is made when it closes, from its last entries, at the size the reader counted, so no
    // container of the document grows (and copies its keys) while it is read.
    bool Put(Json aValue) {
        if (_depth == 0) _root = std::move(aValue);
        else _values.push_back(std::move(aValue));
        return true;
    }
    bool Open() {
        // Deeper than files may nest: stop here (the reader unwinds), ReadJson says where.
        if (_depth >= kMaxJsonDepth) return false;
        ++_depth;
        return true;
    }
    bool Close(Json aContainer) {
        --_depth;
        return Put(std::move(aContainer));
    }

    Json& _root;
    int _depth = 0;
    std::vector<Json> _values;
    std::vector<std::string> _keys;
};

// The document of well-formed text through the quick reader; false where the JSON library
// must decide: text it would refuse (read again by the library for its error), text nested
// deeper than kMaxJsonDepth (the reader stops at the first level past it, so its own recursion
// stays as shallow), and the few inputs on which the two readers could differ (a NUL byte, which the quick reader takes for
// the end; \u escapes, where it takes a lone low surrogate; a byte order mark).
bool ReadQuickly(std::string_view aText, Json& aOut) {
    if (aText.find('\0') != std::string_view::npos || aText.find("\\u") != std::string_view::npos) return false;
    // Read in place from a copy of the text: the reader decodes each string where it lies and
    // hands it over from there, instead of copying it into a buffer of its own first.
    std::string text(aText);
    rapidjson::InsituStringStream stream(text.data());
    DocumentBuilder builder(aOut);
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseInsituFlag;
    return !reader.Parse<kFlags>(stream, builder).IsError();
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
    // Well-formed files within the depth take the quick reader. Whatever it leaves is scanned
    // for depth before the library reads it (or refuses it with its own error), so the result
    // is always the one of the scan and the library.
    if (Json document; ReadQuickly(aText, document)) return document;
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
