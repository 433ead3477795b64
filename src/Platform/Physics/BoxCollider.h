#pragma once
// An axis-aligned box in the object's local space; it scales per axis with the object.
#include "Platform/Physics/Collider.h"

namespace Platform {

class BoxCollider final : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void setCenter(const glm::vec3& aCenter);
    const glm::vec3& size() const { return _size; }
    void setSize(const glm::vec3& aSize);

protected:
    Physics::ShapeDesc Shape() const override { return Physics::ShapeDesc::Box(_size, _center); }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace Platform
