/*
 * Checks raw triangle data and hands it to Bullet as an indexed mesh with a bounding-volume tree.
 * The mesh owns the vertex and index arrays while the backend reads those same buffers through
 * pointers, so they must stay in place and unchanged as long as the shape exists. Input that fails
 * the checks gives a mesh with empty arrays and no backend.
 */
#include "Platform/Physics/TriangleMesh.h"

#include "Platform/Physics/Internal/BulletMesh.h"

#include <cmath>

namespace Platform::Physics {

TriangleMesh::~TriangleMesh() = default;

std::shared_ptr<const TriangleMesh> TriangleMesh::Create(std::vector<glm::vec3> aVertices,
                                                         std::vector<std::uint32_t> aIndices) {
    std::shared_ptr<TriangleMesh> mesh(new TriangleMesh());
    // Six indices make two triangles; seven are refused as a whole.
    bool valid = !aVertices.empty() && !aIndices.empty() && aIndices.size() % 3 == 0;
    for (std::uint32_t i : aIndices) valid = valid && i < aVertices.size();
    for (const glm::vec3& v : aVertices) valid = valid && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    if (!valid) return mesh;

    // Moved in before any address is taken, because Bullet stores the pointers set below instead
    // of copying the buffers.
    mesh->_vertices = std::move(aVertices);
    mesh->_indices = std::move(aIndices);
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertex layout must match the backend's");

    auto backend = std::make_unique<Backend>();
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->_indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->_indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(mesh->_vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->_vertices.data());
    part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    backend->arrays = std::make_unique<btTriangleIndexVertexArray>();
    backend->arrays->addIndexedMesh(part, PHY_INTEGER);
    // The shape keeps a raw pointer to the array object, so the backend must own both. The flags
    // ask for quantized tree bounds and an immediate build.
    backend->shape = std::make_unique<btBvhTriangleMeshShape>(backend->arrays.get(), true, true);
    mesh->_backend = std::move(backend);
    return mesh;
}

} // namespace Platform::Physics
