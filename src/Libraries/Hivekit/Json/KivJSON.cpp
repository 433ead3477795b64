/*
 * Builds a tree of nodes from JSON text, or hands an asset's raw bytes to KivJSONItem. The
 * resource loaders fetch the asset and pass it to the asset loaders, which return a null node for
 * a null asset. Parse reads the text in one pass: characters gather in token, a colon moves them
 * to key, and a comma or closing bracket adds them as a leaf to the container in ctx. The stack
 * holds the open containers, so that ctx can return to the parent when one closes.
 */
#include "Libraries/Hivekit/Json/KivJSON.h"

#include "Libraries/Hivekit/Json/KivJSONArray.h"
#include "Libraries/Hivekit/Json/KivJSONData.h"
#include "Libraries/Hivekit/Json/KivJSONObject.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Resources/TextAsset.h"

#include <stdexcept>
#include <vector>

namespace Hivekit::Json {

KivJSONNode KivJSON::LoadFromAsStream(const Platform::TextAsset* aAsset) {
    if (!aAsset) return nullptr;
    return KivJSONItem::LoadFromStream(aAsset->bytes());
}

KivJSONNode KivJSON::LoadFromAsText(const Platform::TextAsset* aAsset) {
    if (!aAsset) return nullptr;
    return Parse(aAsset->text());
}

KivJSONNode KivJSON::LoadFromResourcesAsStream(std::string_view aFileName) {
    const auto asset = Platform::Resources::Load<Platform::TextAsset>(aFileName);
    return LoadFromAsStream(asset.GetIfAlive());
}

KivJSONNode KivJSON::LoadFromResourcesAsText(std::string_view aFileName) {
    const auto asset = Platform::Resources::Load<Platform::TextAsset>(aFileName);
    return LoadFromAsText(asset.GetIfAlive());
}

namespace {

std::string Trimmed(const std::string& aText) {
    const std::size_t first = aText.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return "";
    const std::size_t last = aText.find_last_not_of(" \t\n\r\f\v");
    return aText.substr(first, last - first + 1);
}

int HexDigit(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

// Code 0xE9 takes the two-byte branch: its upper bits, 3, give 0xC3 and its low six bits, 0x29,
// give 0xA9.
void AppendUtf8(std::string& aOut, std::uint32_t aCode) {
    if (aCode < 0x80) {
        aOut += static_cast<char>(aCode);
    } else if (aCode < 0x800) {
        aOut += static_cast<char>(0xC0 | (aCode >> 6));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else if (aCode < 0x10000) {
        aOut += static_cast<char>(0xE0 | (aCode >> 12));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (aCode >> 18));
        aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
}

// Four hexadecimal digits at aText[aAt]; throws when they are not there.
std::uint32_t ReadHex4(std::string_view aText, std::size_t aAt) {
    if (aAt + 4 > aText.size()) throw std::runtime_error("KivJSON Parse: Incomplete \\u escape.");
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int digit = HexDigit(aText[aAt + k]);
        if (digit < 0) throw std::runtime_error("KivJSON Parse: Invalid hexadecimal digit in \\u escape.");
        code = (code << 4) | static_cast<std::uint32_t>(digit);
    }
    return code;
}

} // namespace

KivJSONNode KivJSON::Parse(std::string_view aJSON) {
    std::vector<KivJSONNode> stack;
    KivJSONNode ctx;
    std::string token;
    std::string key;
    bool quoteMode = false;
    // An empty token adds nothing. In "[[1],2]" the inner bracket has cleared the token, so the
    // comma after it does not add a second child.
    const auto addLeaf = [&](const std::string& aKey) {
        if (!token.empty() && ctx) ctx->Add(aKey, std::make_shared<KivJSONData>(token));
    };
    for (std::size_t i = 0; i < aJSON.size(); ++i) {
        const char c = aJSON[i];
        if (c == '"') {
            quoteMode = !quoteMode;
            continue;
        }
        if (c == '\\') {
            ++i;
            if (i >= aJSON.size()) break; // a trailing backslash has nothing to escape
            // Outside quotes, the backslash and the character after it are both dropped.
            if (!quoteMode) continue;
            switch (const char next = aJSON[i]) {
            case 'b': token += '\b'; break;
            case 'f': token += '\f'; break;
            case 'n': token += '\n'; break;
            case 'r': token += '\r'; break;
            case 't': token += '\t'; break;
            case 'u': {
                std::uint32_t code = ReadHex4(aJSON, i + 1);
                // Leaves i on the last digit, since the loop's own increment steps past it.
                i += 4;
                // A surrogate pair escaped as two \u groups is one character.
                if (code >= 0xD800 && code < 0xDC00 && i + 2 < aJSON.size() && aJSON[i + 1] == '\\' &&
                    aJSON[i + 2] == 'u') {
                    const std::uint32_t low = ReadHex4(aJSON, i + 3);
                    // If the second group is not a low surrogate, i stays put and the loop reads
                    // that group as an escape of its own.
                    if (low >= 0xDC00 && low < 0xE000) {
                        // For D83D and DE00: 0x3D shifted by 10 is 0xF400, plus 0x200 is 0xF600,
                        // plus 0x10000 is 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(token, code);
                break;
            }
            default: token += next; break;
            }
            continue;
        }
        if (c == '\n' || c == '\r') continue;
        if (quoteMode) {
            token += c;
            continue;
        }
        switch (c) {
        case '{':
        case '[': {
            // Checked before the push, so at most MaxDepth containers are open at once.
            if (static_cast<int>(stack.size()) >= MaxDepth) throw std::runtime_error("KivJSON Parse: Nesting is too deep.");
            KivJSONNode container;
            if (c == '{') container = std::make_shared<KivJSONObject>();
            else container = std::make_shared<KivJSONArray>();
            stack.push_back(container);
            // Added before ctx moves down, because key still names a member of the parent. At the
            // root ctx is null and there is nothing to add to.
            if (ctx) ctx->Add(Trimmed(key), container);
            ctx = container;
            key.clear();
            token.clear();
            break;
        }
        case '}':
        case ']': {
            if (stack.empty()) throw std::runtime_error("KivJSON Parse: To many closing brackets.");
            stack.pop_back();
            // The stack is already popped, but ctx is still the closing container, so a last value
            // without a comma after it lands there. Only then does ctx go back to the parent.
            addLeaf(Trimmed(key));
            key.clear();
            token.clear();
            if (!stack.empty()) ctx = stack.back();
            break;
        }
        case ',':
            addLeaf(key);
            key.clear();
            token.clear();
            break;
        case ':':
            key = token;
            token.clear();
            break;
        default:
            if (c >= '0' && c <= '9') token += c;
            break;
        }
    }
    if (quoteMode) throw std::runtime_error("KivJSON Parse: Quotation marks seems to be missed up.");
    // Closing the outermost container empties the stack and leaves ctx alone, so balanced text
    // returns its root. Text that opens no container returns null.
    return ctx;
}

} // namespace Hivekit::Json
