/*
 * Checks names before they are used as paths and makes odd ones printable. Both checks return the
 * first problem found as text, and an empty string means the name passed.
 */
#include "Platform/Resources/ResourcePath.h"

namespace Platform {

std::string ResourcePathProblem(std::string_view aPath) {
    if (aPath.empty()) return "the path is empty";
    if (aPath.front() == '/') return "the path is absolute";
    if (aPath.find('\\') != std::string_view::npos) return "the path holds a backslash";
    if (aPath.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    std::size_t start = 0;
    // Takes one segment per turn. "a//b" yields "a" and then an empty segment, which is refused;
    // "a/" fails the same way, as its last segment is empty.
    while (true) {
        const std::size_t end = aPath.find('/', start);
        const std::string_view segment = aPath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty()) return "the path has an empty segment";
        // Only a whole segment is compared, so "a..b" passes here, whereas SceneNameProblem
        // refuses ".." anywhere in a name.
        if (segment == "..") return "the path climbs out with \"..\"";
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

std::string SceneNameProblem(std::string_view aName) {
    if (aName.empty()) return "the name is empty";
    if (aName.find('/') != std::string_view::npos || aName.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (aName.find("..") != std::string_view::npos) return "the name holds \"..\"";
    if (aName.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    return {};
}

std::string PrintablePath(std::string_view aPath) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(aPath.size());
    for (char c : aPath) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed, so UTF-8
        // text passes through unchanged. A newline becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Platform
