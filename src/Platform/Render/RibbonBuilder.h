#pragma once
// CPU geometry for line strips: two vertices per point, offset sideways from the line so the strip
// faces the eye. Pure functions, so the shape of a leg or tentacle is testable without a GPU.
//
// Coincident points (lines start out with every point at the origin) reuse the nearest valid
// direction, and a line seen exactly end-on reuses the previous side vector, so no NaN ever
// reaches the vertex buffer; a line whose points all coincide collapses to zero area.
#include "Platform/Render/RenderSubmissions.h"

#include <cstddef>

namespace Platform {

struct RibbonVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    float u = 0.0f; // normalised length along the line (texture coordinate)
};

// The eye the ribbon faces. Perspective: each point faces the eye position; orthographic: every
// point faces against the view direction.
struct RibbonEye {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
};

constexpr std::size_t RibbonVertexCount(std::size_t aPointCount) { return aPointCount < 2 ? 0 : aPointCount * 2; }
// Triangles of the strip as a list (for batching several lines into one indexed draw).
constexpr std::size_t RibbonIndexCount(std::size_t aPointCount) { return aPointCount < 2 ? 0 : (aPointCount - 1) * 6; }

// Width of point aIndex before the strip is built (used by the builder and by tests).
float RibbonWidthAt(const LineDraw& aLine, std::size_t aIndex, float aNormalisedLength);

// Writes RibbonVertexCount(points) vertices (vertex 2i is the left side of point i, 2i+1 the
// right) and returns the number written; 0 when aOut is too small or there are fewer than 2 points.
std::size_t BuildRibbon(const LineDraw& aLine, const RibbonEye& aEye, std::span<RibbonVertex> aOut);

// Writes RibbonIndexCount(points) indices for a ribbon whose vertices start at aBaseVertex.
std::size_t BuildRibbonIndices(std::size_t aPointCount, std::uint32_t aBaseVertex, std::span<std::uint32_t> aOut);

} // namespace Platform
