#include "Platform/Render/Internal/ClosedSurface.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace Platform::ClosedSurface {

bool IsClosedOutward(const MeshData& aMesh) {
    if (aMesh.vertices.empty() || aMesh.indices.size() < 3 || aMesh.indices.size() % 3 != 0) return false;
    for (const std::uint32_t i : aMesh.indices)
        if (i >= aMesh.vertices.size()) return false;
    // One id per position, on a grid fine against the mesh's size: the built-in shapes repeat a
    // position bit for bit, so a position that differs in the last bits only is a crack anyway.
    float extent = 0.0f;
    for (const MeshVertex& v : aMesh.vertices) extent = std::max({extent, std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)});
    if (!std::isfinite(extent)) return false;
    const float cell = extent > 0.0f ? extent * 1e-6f : 1.0f;
    std::map<std::array<long long, 3>, std::uint32_t> ids;
    std::vector<std::uint32_t> welded(aMesh.vertices.size());
    for (std::size_t i = 0; i < aMesh.vertices.size(); ++i) {
        const glm::vec3& p = aMesh.vertices[i].position;
        const std::array<long long, 3> key{std::llround(p.x / cell), std::llround(p.y / cell), std::llround(p.z / cell)};
        welded[i] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges, reversed;
    double volume = 0.0;
    for (std::size_t t = 0; t + 2 < aMesh.indices.size(); t += 3) {
        const std::uint32_t a = welded[aMesh.indices[t]], b = welded[aMesh.indices[t + 1]], c = welded[aMesh.indices[t + 2]];
        if (a == b || b == c || c == a) continue;
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            edges.emplace_back(from, to);
            reversed.emplace_back(to, from);
        }
        const glm::dvec3 pa(aMesh.vertices[aMesh.indices[t]].position), pb(aMesh.vertices[aMesh.indices[t + 1]].position),
            pc(aMesh.vertices[aMesh.indices[t + 2]].position);
        volume += glm::dot(pa, glm::cross(pb, pc));
    }
    if (edges.empty() || !(volume > 0.0)) return false;
    std::sort(edges.begin(), edges.end());
    std::sort(reversed.begin(), reversed.end());
    // Each directed edge once: a pair run twice the same way is a fold or a doubled face.
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
    return edges == reversed;
}

} // namespace Platform::ClosedSurface
