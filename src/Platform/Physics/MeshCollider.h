#pragma once
// A static triangle mesh (ground, walls). With a Rigidbody it can only be kinematic. Without a
// mesh it takes no part in the world.
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/TriangleMesh.h"

#include <memory>

namespace Platform {

class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const Physics::TriangleMesh>& sharedMesh() const { return _mesh; }
    void setSharedMesh(std::shared_ptr<const Physics::TriangleMesh> aMesh);

protected:
    Physics::ShapeDesc Shape() const override { return Physics::ShapeDesc::Mesh(_mesh); }

private:
    std::shared_ptr<const Physics::TriangleMesh> _mesh;
};

} // namespace Platform
