#include "Platform/Render/MeshPrimitives.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Platform::MeshPrimitives {
namespace {

std::uint32_t AddVertex(MeshData& aMesh, const glm::vec3& aPosition, const glm::vec3& aNormal, const glm::vec2& aUv) {
    aMesh.vertices.push_back({aPosition, glm::normalize(aNormal), aUv});
    return static_cast<std::uint32_t>(aMesh.vertices.size() - 1);
}

// Adds a triangle facing along its vertices' normals; zero-area triangles (grid poles) are dropped
// so every emitted triangle has a well-defined facing.
void AddTriangle(MeshData& aMesh, std::uint32_t aA, std::uint32_t aB, std::uint32_t aC) {
    const MeshVertex& a = aMesh.vertices[aA];
    const MeshVertex& b = aMesh.vertices[aB];
    const MeshVertex& c = aMesh.vertices[aC];
    const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(cross, cross) < 1e-14f) return;
    if (glm::dot(cross, a.normal + b.normal + c.normal) < 0.0f) std::swap(aB, aC);
    aMesh.indices.insert(aMesh.indices.end(), {aA, aB, aC});
}

// A grid of rows x columns quads over vertices laid out row-major with (columns + 1) per row.
void AddGrid(MeshData& aMesh, std::uint32_t aFirst, int aRows, int aColumns) {
    const auto stride = static_cast<std::uint32_t>(aColumns + 1);
    for (int r = 0; r < aRows; ++r) {
        for (int c = 0; c < aColumns; ++c) {
            const std::uint32_t i0 = aFirst + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t i1 = i0 + 1;
            const std::uint32_t i2 = i0 + stride;
            const std::uint32_t i3 = i2 + 1;
            AddTriangle(aMesh, i0, i2, i1);
            AddTriangle(aMesh, i1, i2, i3);
        }
    }
}

// A surface of revolution around Y: aProfile(v) gives (radius, y, normal radial part, normal y)
// for v in [0, 1] from bottom to top.
template <typename Profile>
void AddRevolution(MeshData& aMesh, int aSegments, int aRows, Profile aProfile) {
    const auto first = static_cast<std::uint32_t>(aMesh.vertices.size());
    for (int r = 0; r <= aRows; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(aRows);
        const glm::vec4 p = aProfile(v); // radius, y, normal radial, normal y
        for (int s = 0; s <= aSegments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(aSegments);
            const float cx = std::cos(angle);
            const float sz = std::sin(angle);
            // u once around (the seam repeats its column), v from bottom to top.
            AddVertex(aMesh, {p.x * cx, p.y, p.x * sz}, {p.z * cx, p.w, p.z * sz},
                      {static_cast<float>(s) / static_cast<float>(aSegments), v});
        }
    }
    AddGrid(aMesh, first, aRows, aSegments);
}

void AddDisc(MeshData& aMesh, int aSegments, float aRadius, float aY, float aNormalY) {
    // The texture's centre at the disc's, its unit circle on the rim.
    const std::uint32_t centre = AddVertex(aMesh, {0.0f, aY, 0.0f}, {0.0f, aNormalY, 0.0f}, {0.5f, 0.5f});
    const auto ring = static_cast<std::uint32_t>(aMesh.vertices.size());
    for (int s = 0; s < aSegments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(aSegments);
        AddVertex(aMesh, {aRadius * std::cos(angle), aY, aRadius * std::sin(angle)}, {0.0f, aNormalY, 0.0f},
                  {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < aSegments; ++s) {
        const auto a = ring + static_cast<std::uint32_t>(s);
        const auto b = ring + static_cast<std::uint32_t>((s + 1) % aSegments);
        AddTriangle(aMesh, centre, a, b);
    }
}

} // namespace

MeshData Box() {
    MeshData mesh;
    mesh.vertices.reserve(24);
    mesh.indices.reserve(36);
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        const glm::vec3 centre = n * 0.5f;
        // The whole texture on every face.
        const std::uint32_t a = AddVertex(mesh, centre - 0.5f * u - 0.5f * w, n, {0.0f, 0.0f});
        const std::uint32_t b = AddVertex(mesh, centre + 0.5f * u - 0.5f * w, n, {1.0f, 0.0f});
        const std::uint32_t c = AddVertex(mesh, centre + 0.5f * u + 0.5f * w, n, {1.0f, 1.0f});
        const std::uint32_t d = AddVertex(mesh, centre - 0.5f * u + 0.5f * w, n, {0.0f, 1.0f});
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, a, c, d);
    }
    return mesh;
}

MeshData Sphere(int aSegments, int aRings) {
    const int segments = std::max(aSegments, 3);
    const int rings = std::max(aRings, 2);
    MeshData mesh;
    AddRevolution(mesh, segments, rings, [](float v) {
        const float phi = glm::pi<float>() * (v - 0.5f); // -pi/2 (bottom) .. pi/2 (top)
        return glm::vec4(0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    });
    return mesh;
}

MeshData Cylinder(int aSegments) {
    const int segments = std::max(aSegments, 3);
    MeshData mesh;
    AddRevolution(mesh, segments, 1, [](float v) { return glm::vec4(0.5f, -1.0f + 2.0f * v, 1.0f, 0.0f); });
    AddDisc(mesh, segments, 0.5f, 1.0f, 1.0f);
    AddDisc(mesh, segments, 0.5f, -1.0f, -1.0f);
    return mesh;
}

MeshData Capsule(int aSegments, int aHemisphereRings) {
    const int segments = std::max(aSegments, 3);
    const int hemi = std::max(aHemisphereRings, 1);
    MeshData mesh;
    // Bottom cap, side, top cap; each band has its own vertex rows so normals stay exact.
    AddRevolution(mesh, segments, hemi, [](float v) {
        const float phi = glm::half_pi<float>() * (v - 1.0f); // -pi/2 .. 0
        return glm::vec4(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    });
    AddRevolution(mesh, segments, 1, [](float v) { return glm::vec4(0.5f, -0.5f + v, 1.0f, 0.0f); });
    AddRevolution(mesh, segments, hemi, [](float v) {
        const float phi = glm::half_pi<float>() * v; // 0 .. pi/2
        return glm::vec4(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    });
    return mesh;
}

MeshData Plane(int aSubdivisions) {
    const int n = std::max(aSubdivisions, 1);
    MeshData mesh;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c) {
            const float x = -5.0f + 10.0f * static_cast<float>(c) / static_cast<float>(n);
            const float z = -5.0f + 10.0f * static_cast<float>(r) / static_cast<float>(n);
            // The whole texture once over the plane, u along +x, v along +z.
            AddVertex(mesh, {x, 0.0f, z}, {0.0f, 1.0f, 0.0f},
                      {static_cast<float>(c) / static_cast<float>(n), static_cast<float>(r) / static_cast<float>(n)});
        }
    }
    AddGrid(mesh, 0, n, n);
    return mesh;
}

MeshData Build(PrimitiveShape aShape) {
    switch (aShape) {
    case PrimitiveShape::Box: return Box();
    case PrimitiveShape::Sphere: return Sphere();
    case PrimitiveShape::Cylinder: return Cylinder();
    case PrimitiveShape::Capsule: return Capsule();
    case PrimitiveShape::Plane: return Plane();
    }
    return Box();
}

} // namespace Platform::MeshPrimitives
