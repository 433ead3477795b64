#pragma once
// CPU-side indexed triangle mesh: what a backend uploads once and then draws by handle.
// Triangles are ordered so that (b-a)x(c-a) points out of the surface (see RenderMath.h).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Platform {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f}; // texture coordinates, (0,0) = the image's bottom-left
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

} // namespace Platform
