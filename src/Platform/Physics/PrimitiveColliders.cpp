/*
 * Shape setters for the box, sphere, capsule and mesh colliders: the new value is stored first and
 * ShapeChanged() called after, so that call already finds it in the field. Sizes, radii and
 * heights are stored as given, negative or zero included.
 */
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/MeshCollider.h"
#include "Platform/Physics/SphereCollider.h"

namespace Platform {

void BoxCollider::setCenter(const glm::vec3& aCenter) {
    _center = aCenter;
    ShapeChanged();
}
void BoxCollider::setSize(const glm::vec3& aSize) {
    _size = aSize;
    ShapeChanged();
}

void SphereCollider::setCenter(const glm::vec3& aCenter) {
    _center = aCenter;
    ShapeChanged();
}
void SphereCollider::setRadius(float aRadius) {
    _radius = aRadius;
    ShapeChanged();
}

void CapsuleCollider::setCenter(const glm::vec3& aCenter) {
    _center = aCenter;
    ShapeChanged();
}
void CapsuleCollider::setRadius(float aRadius) {
    _radius = aRadius;
    ShapeChanged();
}
void CapsuleCollider::setHeight(float aHeight) {
    _height = aHeight;
    ShapeChanged();
}
void CapsuleCollider::setDirection(int aAxis) {
    // An axis outside 0 to 2, such as 3, keeps the old direction and skips ShapeChanged().
    if (aAxis < 0 || aAxis > 2) return;
    _direction = aAxis;
    ShapeChanged();
}

void MeshCollider::setSharedMesh(std::shared_ptr<const Physics::TriangleMesh> aMesh) {
    _mesh = std::move(aMesh);
    ShapeChanged();
}

} // namespace Platform
