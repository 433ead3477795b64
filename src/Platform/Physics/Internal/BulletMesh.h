#pragma once
// Private: the Bullet side of a TriangleMesh. Only physics .cpp files include this.
#include "Platform/Physics/TriangleMesh.h"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace Platform::Physics {

struct TriangleMesh::Backend {
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape; // unscaled; colliders wrap it
};

} // namespace Platform::Physics
