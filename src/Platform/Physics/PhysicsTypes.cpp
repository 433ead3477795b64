/*
 * Each factory fills in the fields its shape type uses and leaves the rest at their defaults;
 * sizes are stored unchecked, as the world applies absolute values and minimums when scaling.
 */
#include "Platform/Physics/PhysicsTypes.h"

#include <utility>

namespace Platform::Physics {

ShapeDesc ShapeDesc::Box(glm::vec3 aSize, glm::vec3 aCenter) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = aSize;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Sphere(float aRadius, glm::vec3 aCenter) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = aRadius;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Capsule(float aRadius, float aHeight, CapsuleDirection aDirection, glm::vec3 aCenter) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = aRadius;
    // Includes both caps: radius 0.5 and height 2 leave a straight part of 1.
    d.height = aHeight;
    d.direction = aDirection;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Mesh(std::shared_ptr<const TriangleMesh> aMesh) {
    ShapeDesc d;
    d.type = ShapeType::Mesh;
    d.mesh = std::move(aMesh);
    return d;
}

} // namespace Platform::Physics
