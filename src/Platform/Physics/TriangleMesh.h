#pragma once
// Static triangle geometry for mesh colliders. The mesh and its bounding-volume tree are
// built once and shared by every collider that uses it; each collider scales it through its
// own wrapper, so scaling one collider never scales another.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Physics {

class TriangleMesh {
public:
    // aIndices holds three vertex indices per triangle. Faces whose corners run clockwise
    // when seen from the front are front faces; queries do not hit back faces.
    // Out-of-range indices and degenerate input leave an empty mesh (IsEmpty()).
    static std::shared_ptr<const TriangleMesh> Create(std::vector<glm::vec3> aVertices,
                                                      std::vector<std::uint32_t> aIndices);

    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    std::size_t triangleCount() const { return _indices.size() / 3; }
    bool IsEmpty() const { return _indices.empty(); }

    // Backend data (a bounding-volume tree over the triangles); opaque to users.
    struct Backend;
    Backend* backend() const { return _backend.get(); }

private:
    TriangleMesh() = default;

    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    std::unique_ptr<Backend> _backend;
};

} // namespace Platform::Physics
