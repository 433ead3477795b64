/*
 * Reads OBJ text into indexed triangles in two passes. LineCheck first validates each line against
 * the counts defined so far and stops at the first bad one, which allows errors with a file name
 * and line number. The statements that pass and matter are copied to a second text, which
 * tinyobjloader parses. Assembly then walks the parsed faces, merges equal corners that have
 * normals, and splits quads. It leans on the first pass for corner counts and index ranges and
 * does not test them again.
 */
#include "Platform/Render/ObjMeshReader.h"

#include <tiny_obj_loader.h>

#include <glm/geometric.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Platform {
namespace {

// The carriage return is stripped only at the back, where it remains from CRLF files once the text
// is split at line feeds. The result is a view into the same text.
std::string_view Trim(std::string_view aS) {
    while (!aS.empty() && (aS.front() == ' ' || aS.front() == '\t')) aS.remove_prefix(1);
    while (!aS.empty() && (aS.back() == ' ' || aS.back() == '\t' || aS.back() == '\r')) aS.remove_suffix(1);
    return aS;
}

// Splits on spaces and tabs; empty tokens are dropped.
std::vector<std::string_view> Tokens(std::string_view aS) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < aS.size()) {
        while (i < aS.size() && (aS[i] == ' ' || aS[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < aS.size() && aS[i] != ' ' && aS[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the text, and this test keeps them from adding
        // an empty token.
        if (i > start) out.push_back(aS.substr(start, i - start));
    }
    return out;
}

// The normal scaled to length 1; none when it is zero or does not normalise in floats (its
// length overflows, which would make it zero, or underflows).
bool Normalised(glm::vec3 aNormal, glm::vec3& aOut) {
    const float length = glm::length(aNormal);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    aOut = aNormal / length;
    // aOut has been written even when this returns false, so a caller must replace it or know
    // beforehand that the normal is good.
    return std::abs(glm::length(aOut) - 1.0f) < 1e-3f;
}

// Holds every statement to our format, line by line, counting what is defined so far.
class LineCheck {
public:
    // Empty when the line is sound, else why not.
    std::string Line(std::string_view aLine) {
        // Cleared first, so that a blank line does not inherit the answer of the line before it.
        _drawn = false;
        const auto tokens = Tokens(aLine);
        if (tokens.empty()) return {};
        const std::string_view key = tokens[0];
        // Other keywords, such as groups and materials, pass without complaint but leave this
        // false, which keeps them out of the text given to the library.
        _drawn = key == "v" || key == "vt" || key == "vn" || key == "f";
        std::array<float, 3> n{};
        if (key == "v") {
            // A fourth (w) or colour values may follow; only x y z are read.
            if (std::string why = Numbers(tokens, "v", 3, true, n); !why.empty()) return why;
            ++_positions;
        } else if (key == "vt") {
            if (std::string why = Numbers(tokens, "vt", 2, true, n); !why.empty()) return why;
            ++_uvs;
        } else if (key == "vn") {
            if (std::string why = Numbers(tokens, "vn", 3, false, n); !why.empty()) return why;
            glm::vec3 unit;
            if (!Normalised({n[0], n[1], n[2]}, unit)) return "a zero normal (or one that does not normalise)";
            ++_normals;
        } else if (key == "f") {
            // The keyword counts as a token, so 4 or 5 tokens mean a triangle or a quad. Larger
            // polygons are refused here, and Assembly::Face depends on that with its four id
            // slots.
            if (tokens.size() != 4 && tokens.size() != 5)
                return "a face needs 3 or 4 corners, got " + std::to_string(tokens.size() - 1);
            for (std::size_t i = 1; i < tokens.size(); ++i)
                if (std::string why = Corner(tokens[i]); !why.empty()) return why;
            ++_faces;
        }
        return {};
    }

    bool HasFaces() const { return _faces > 0; }
    // The last line is a statement the mesh is made of (not one that is skipped).
    bool Drawn() const { return _drawn; }

private:
    static std::string Numbers(const std::vector<std::string_view>& aTokens, const char* aKeyword, std::size_t aCount,
                               bool aExtraAllowed, std::array<float, 3>& aOut) {
        if (aTokens.size() < aCount + 1 || (!aExtraAllowed && aTokens.size() > aCount + 2))
            return std::string("\"") + aKeyword + "\" needs " + std::to_string(aCount) + " numbers";
        for (std::size_t i = 0; i < aCount; ++i) {
            const std::string_view token = aTokens[i + 1];
            const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), aOut[i]);
            // Parsing must consume the whole token, so "1.5x" fails although 1.5 was read. The
            // finite test is needed because from_chars accepts "inf" and "nan".
            if (ec != std::errc{} || end != token.data() + token.size() || !std::isfinite(aOut[i]))
                return "\"" + std::string(token) + "\" is not a number";
        }
        return {};
    }

    static std::string Index(std::string_view aToken, std::size_t aCount, const char* aWhat) {
        long value = 0;
        const auto [end, ec] = std::from_chars(aToken.data(), aToken.data() + aToken.size(), value);
        if (ec != std::errc{} || end != aToken.data() + aToken.size() || value == 0)
            return "\"" + std::string(aToken) + "\" is not a " + aWhat + " index";
        const long count = static_cast<long>(aCount);
        // Positive indices count from 1, negative ones back from the latest definition. With 8
        // defined, 1 gives 0, 8 gives 7, -1 gives 7 and -8 gives 0, while 9 and -9 fall outside.
        // Because only earlier definitions count, a face cannot refer to a vertex further down the
        // file.
        const long index = value > 0 ? value - 1 : count + value;
        if (index < 0 || index >= count)
            return std::string(aWhat) + " index " + std::to_string(value) + " is outside the " + std::to_string(count) +
                   " defined so far";
        return {};
    }

    std::string Corner(std::string_view aToken) const {
        // Accepted forms are "7", "7/2", "7//3" and "7/2/3". Without a slash, find returns npos
        // and the substr below takes the whole token.
        const std::size_t first = aToken.find('/');
        if (std::string why = Index(aToken.substr(0, first), _positions, "vertex"); !why.empty()) return why;
        if (first == std::string_view::npos) return {};
        const std::string_view rest = aToken.substr(first + 1);
        const std::size_t second = rest.find('/');
        const std::string_view vt = rest.substr(0, second);
        if (!vt.empty()) {
            if (std::string why = Index(vt, _uvs, "texture coordinate"); !why.empty()) return why;
        }
        // Once a second slash is present a normal must follow: "7/2/" passes an empty token to
        // Index, which refuses it. A further slash fails there too, as the number does not fill
        // the token.
        if (second != std::string_view::npos) return Index(rest.substr(second + 1), _normals, "normal");
        if (vt.empty()) return "\"" + std::string(aToken) + "\" is not a face corner";
        return {};
    }

    std::size_t _positions = 0;
    std::size_t _uvs = 0;
    std::size_t _normals = 0;
    std::size_t _faces = 0;
    bool _drawn = false;
};

// The checked statements, as tinyobjloader read them, in our vertex layout.
class Assembly {
public:
    // Only a reference is kept, so the attributes must outlive this object.
    explicit Assembly(const tinyobj::attrib_t& aAttrib) : _attrib(aAttrib) {}

    // Needs 3 or 4 corners whose indices are in range, as LineCheck ensures. The library's indices
    // are zero-based, with relative ones already resolved and -1 for a missing part.
    void Face(const tinyobj::index_t* aCorners, std::size_t aCount) {
        const glm::vec3 a = Position(aCorners[0]);
        const glm::vec3 b = Position(aCorners[1]);
        const glm::vec3 c = Position(aCorners[2]);
        glm::vec3 faceNormal;
        // The first three corners set the normal, even for a quad. If they are collinear or
        // coincide there is no direction to use, so up is taken and the face is kept.
        if (!Normalised(glm::cross(b - a, c - a), faceNormal)) faceNormal = glm::vec3(0.0f, 1.0f, 0.0f);
        std::array<std::uint32_t, 4> ids{};
        for (std::size_t i = 0; i < aCount; ++i) ids[i] = VertexFor(aCorners[i], faceNormal);
        const std::uint32_t first[] = {ids[0], ids[1], ids[2]};
        _mesh.indices.insert(_mesh.indices.end(), std::begin(first), std::end(first));
        if (aCount == 4) {
            // Both triangles share the diagonal from the first to the third corner and keep the
            // winding: corners 0 1 2 3 become 0 1 2 and 0 2 3.
            const std::uint32_t second[] = {ids[0], ids[2], ids[3]};
            _mesh.indices.insert(_mesh.indices.end(), std::begin(second), std::end(second));
        }
    }

    // Callable only on an rvalue, because it moves the mesh out and leaves the assembly spent.
    MeshData Finish() && { return std::move(_mesh); }

private:
    glm::vec3 Position(const tinyobj::index_t& aCorner) const {
        // The coordinates lie in one flat array, three floats per position: index 2 starts at
        // element 6.
        const auto at = static_cast<std::size_t>(aCorner.vertex_index) * 3;
        return {_attrib.vertices[at], _attrib.vertices[at + 1], _attrib.vertices[at + 2]};
    }

    std::uint32_t VertexFor(const tinyobj::index_t& aCorner, const glm::vec3& aFaceNormal) {
        // Corners without a normal take their face's, so they are never shared across faces.
        const auto key = std::make_tuple(aCorner.vertex_index, aCorner.texcoord_index, aCorner.normal_index);
        const bool hasNormal = aCorner.normal_index >= 0;
        if (hasNormal) {
            // Sharing needs all three indices to match. A cube with one normal per side thus
            // yields 24 vertices from 8 positions, since each position meets three normals.
            if (auto it = _shared.find(key); it != _shared.end()) return it->second;
        }
        MeshVertex vertex;
        vertex.position = Position(aCorner);
        vertex.normal = aFaceNormal;
        if (hasNormal) {
            const auto at = static_cast<std::size_t>(aCorner.normal_index) * 3;
            // The result can be ignored because LineCheck put every normal through the same test.
            Normalised({_attrib.normals[at], _attrib.normals[at + 1], _attrib.normals[at + 2]}, vertex.normal);
        }
        // A corner without a texture coordinate keeps the uv that MeshVertex starts with.
        if (aCorner.texcoord_index >= 0) {
            const auto at = static_cast<std::size_t>(aCorner.texcoord_index) * 2;
            vertex.uv = {_attrib.texcoords[at], _attrib.texcoords[at + 1]};
        }
        // Taken before the push, so it is the index the new vertex is about to get.
        const auto id = static_cast<std::uint32_t>(_mesh.vertices.size());
        _mesh.vertices.push_back(vertex);
        if (hasNormal) _shared.emplace(key, id);
        return id;
    }

    const tinyobj::attrib_t& _attrib;
    std::map<std::tuple<int, int, int>, std::uint32_t> _shared;
    MeshData _mesh;
};

} // namespace

Result<MeshData> ReadObjMesh(std::string_view aText, std::string_view aFileName) {
    // Each line checked; the library is handed only the statements the mesh is made of, without
    // comments (it would read a "#" after a face as one more corner), so what we skip cannot
    // fail or weigh on its read.
    LineCheck check;
    std::string statements;
    statements.reserve(aText.size());
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < aText.size()) {
        const std::size_t end = aText.find('\n', pos);
        std::string_view line = aText.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // The last line may lack a line feed; moving to the end of the text then stops the loop.
        pos = end == std::string_view::npos ? aText.size() : end + 1;
        ++lineNumber;
        // The comment is cut before trimming, so that blanks in front of the "#" are removed as
        // well.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (std::string why = check.Line(line); !why.empty())
            return Fail(std::string(aFileName) + ":" + std::to_string(lineNumber) + ": " + why);
        if (check.Drawn()) statements.append(line);
        // Added for skipped and blank lines too, so line numbers in the copy equal those in the
        // source.
        statements.push_back('\n');
    }
    if (!check.HasFaces()) return Fail(std::string(aFileName) + ": no faces");

    tinyobj::ObjReaderConfig config;
    config.triangulate = false; // quads are split a-b-c, a-c-d, as our format says
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(statements, std::string(), config))
        return Fail(std::string(aFileName) + ": " + std::string(Trim(reader.Error())));

    // The assembly refers to data owned by the reader, which therefore has to stay alive until
    // Finish.
    Assembly assembly(reader.GetAttrib());
    // Shapes and their faces come in file order.
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        // Each shape has its own index list, so the offset restarts here. Within one, a triangle
        // and then a quad start at 0 and 3, and the next face at 7. The attributes are common to
        // all shapes, so vertices can be shared between them.
        std::size_t first = 0;
        for (const unsigned char corners : shape.mesh.num_face_vertices) {
            assembly.Face(shape.mesh.indices.data() + first, corners);
            first += corners;
        }
    }
    return std::move(assembly).Finish();
}

} // namespace Platform
