#pragma once
// A sphere in the object's local space; its radius scales with the largest axis of the object.
#include "Platform/Physics/Collider.h"

namespace Platform {

class SphereCollider final : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void setCenter(const glm::vec3& aCenter);
    float radius() const { return _radius; }
    void setRadius(float aRadius);

protected:
    Physics::ShapeDesc Shape() const override { return Physics::ShapeDesc::Sphere(_radius, _center); }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace Platform
