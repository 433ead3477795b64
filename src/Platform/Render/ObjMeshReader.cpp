#include "Platform/Render/ObjMeshReader.h"

#include <glm/geometric.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace Platform {
namespace {

struct LineFailure {
    std::string why;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits on spaces and tabs; empty tokens are dropped.
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

float ParseFloat(std::string_view aToken) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(aToken.data(), aToken.data() + aToken.size(), value);
    if (ec != std::errc{} || end != aToken.data() + aToken.size() || !std::isfinite(value))
        throw LineFailure{"\"" + std::string(aToken) + "\" is not a number"};
    return value;
}

// A 1-based or negative (relative) index into a list of aCount; returns 0-based.
int ParseIndex(std::string_view aToken, std::size_t aCount, const char* aWhat) {
    long value = 0;
    const auto [end, ec] = std::from_chars(aToken.data(), aToken.data() + aToken.size(), value);
    if (ec != std::errc{} || end != aToken.data() + aToken.size() || value == 0)
        throw LineFailure{"\"" + std::string(aToken) + "\" is not a " + aWhat + " index"};
    const long count = static_cast<long>(aCount);
    const long index = value > 0 ? value - 1 : count + value;
    if (index < 0 || index >= count)
        throw LineFailure{std::string(aWhat) + " index " + std::to_string(value) + " is outside the " +
                          std::to_string(count) + " defined so far"};
    return static_cast<int>(index);
}

template <std::size_t N>
std::array<float, N> ParseFloats(const std::vector<std::string_view>& aTokens, const char* aKeyword, bool aExtraAllowed) {
    if (aTokens.size() < N + 1 || (!aExtraAllowed && aTokens.size() > N + 2))
        throw LineFailure{std::string("\"") + aKeyword + "\" needs " + std::to_string(N) + " numbers"};
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = ParseFloat(aTokens[i + 1]);
    return out;
}

struct Corner {
    int v = -1;
    int vt = -1;
    int vn = -1;
    auto operator<=>(const Corner&) const = default;
};

class Builder {
public:
    void Line(std::string_view aLine) {
        const auto tokens = Tokens(aLine);
        if (tokens.empty()) return;
        const std::string_view key = tokens[0];
        if (key == "v") {
            // A fourth (w) or colour values may follow; only x y z are read.
            const auto p = ParseFloats<3>(tokens, "v", true);
            _positions.emplace_back(p[0], p[1], p[2]);
        } else if (key == "vt") {
            const auto t = ParseFloats<2>(tokens, "vt", true);
            _uvs.emplace_back(t[0], t[1]);
        } else if (key == "vn") {
            const auto n = ParseFloats<3>(tokens, "vn", false);
            const glm::vec3 normal(n[0], n[1], n[2]);
            const float length = glm::length(normal);
            if (!(length > 0.0f)) throw LineFailure{"a zero normal"};
            _normals.push_back(normal / length);
        } else if (key == "f") {
            Face(tokens);
        }
        // Any other keyword names something we do not draw (groups, smoothing, materials).
    }

    MeshData Finish() && { return std::move(_mesh); }
    bool Empty() const { return _mesh.indices.empty(); }

private:
    Corner ParseCorner(std::string_view aToken) const {
        Corner c;
        const std::size_t first = aToken.find('/');
        c.v = ParseIndex(aToken.substr(0, first), _positions.size(), "vertex");
        if (first == std::string_view::npos) return c;
        const std::string_view rest = aToken.substr(first + 1);
        const std::size_t second = rest.find('/');
        const std::string_view vt = rest.substr(0, second);
        if (!vt.empty()) c.vt = ParseIndex(vt, _uvs.size(), "texture coordinate");
        if (second != std::string_view::npos) c.vn = ParseIndex(rest.substr(second + 1), _normals.size(), "normal");
        else if (vt.empty()) throw LineFailure{"\"" + std::string(aToken) + "\" is not a face corner"};
        return c;
    }

    void Face(const std::vector<std::string_view>& aTokens) {
        if (aTokens.size() != 4 && aTokens.size() != 5)
            throw LineFailure{"a face needs 3 or 4 corners, got " + std::to_string(aTokens.size() - 1)};
        std::array<Corner, 4> corners;
        const std::size_t count = aTokens.size() - 1;
        for (std::size_t i = 0; i < count; ++i) corners[i] = ParseCorner(aTokens[i + 1]);
        const glm::vec3 a = _positions[static_cast<std::size_t>(corners[0].v)];
        const glm::vec3 b = _positions[static_cast<std::size_t>(corners[1].v)];
        const glm::vec3 c = _positions[static_cast<std::size_t>(corners[2].v)];
        glm::vec3 faceNormal = glm::cross(b - a, c - a);
        const float length = glm::length(faceNormal);
        faceNormal = length > 0.0f ? faceNormal / length : glm::vec3(0.0f, 1.0f, 0.0f);

        std::array<std::uint32_t, 4> ids{};
        for (std::size_t i = 0; i < count; ++i) ids[i] = VertexFor(corners[i], faceNormal);
        const std::uint32_t tri[] = {ids[0], ids[1], ids[2]};
        _mesh.indices.insert(_mesh.indices.end(), std::begin(tri), std::end(tri));
        if (count == 4) {
            const std::uint32_t second[] = {ids[0], ids[2], ids[3]};
            _mesh.indices.insert(_mesh.indices.end(), std::begin(second), std::end(second));
        }
    }

    std::uint32_t VertexFor(const Corner& aCorner, const glm::vec3& aFaceNormal) {
        // Corners without a normal take their face's, so they are never shared across faces.
        if (aCorner.vn >= 0) {
            if (auto it = _shared.find(aCorner); it != _shared.end()) return it->second;
        }
        MeshVertex vertex;
        vertex.position = _positions[static_cast<std::size_t>(aCorner.v)];
        vertex.normal = aCorner.vn >= 0 ? _normals[static_cast<std::size_t>(aCorner.vn)] : aFaceNormal;
        if (aCorner.vt >= 0) vertex.uv = _uvs[static_cast<std::size_t>(aCorner.vt)];
        const auto id = static_cast<std::uint32_t>(_mesh.vertices.size());
        _mesh.vertices.push_back(vertex);
        if (aCorner.vn >= 0) _shared.emplace(aCorner, id);
        return id;
    }

    std::vector<glm::vec3> _positions;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec3> _normals;
    std::map<Corner, std::uint32_t> _shared;
    MeshData _mesh;
};

} // namespace

ObjReadResult ReadObjMesh(std::string_view aText, std::string_view aFileName) {
    Builder builder;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < aText.size()) {
        const std::size_t end = aText.find('\n', pos);
        std::string_view line = aText.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? aText.size() : end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        try {
            builder.Line(line);
        } catch (const LineFailure& failure) {
            return {std::nullopt, std::string(aFileName) + ":" + std::to_string(lineNumber) + ": " + failure.why};
        }
    }
    if (builder.Empty()) return {std::nullopt, std::string(aFileName) + ": no faces"};
    return {std::move(builder).Finish(), {}};
}

} // namespace Platform
