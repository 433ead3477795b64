#pragma once
// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z); height includes both caps.
#include "Platform/Physics/Collider.h"

namespace Platform {

class CapsuleCollider final : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void setCenter(const glm::vec3& aCenter);
    float radius() const { return _radius; }
    void setRadius(float aRadius);
    float height() const { return _height; }
    void setHeight(float aHeight);
    int direction() const { return _direction; }
    void setDirection(int aAxis); // values outside 0..2 are ignored

protected:
    Physics::ShapeDesc Shape() const override {
        return Physics::ShapeDesc::Capsule(_radius, _height, static_cast<Physics::CapsuleDirection>(_direction), _center);
    }

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Platform
