#include "Platform/Render/PrimitiveDetail.h"

#include "Platform/Render/MeshPrimitives.h"
#include "Platform/Render/RenderMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::PrimitiveDetail {
namespace {

// How far a polygon's edge may fall inside the circle it stands for, in pixels.
constexpr float kMaxRimError = 0.5f;

// Bounding-sphere radius of each unit shape (MeshPrimitives.h gives their sizes).
float BoundingRadius(PrimitiveShape aShape) {
    switch (aShape) {
    case PrimitiveShape::Sphere: return 0.5f;
    case PrimitiveShape::Cylinder: return 1.1180340f;
    case PrimitiveShape::Capsule: return 1.0f;
    case PrimitiveShape::Box: return 0.8660254f;
    case PrimitiveShape::Plane: return 7.0710678f;
    }
    return 0.0f;
}

} // namespace

bool HasLevels(PrimitiveShape aShape) {
    return aShape == PrimitiveShape::Sphere || aShape == PrimitiveShape::Cylinder || aShape == PrimitiveShape::Capsule;
}

int LevelFor(float aRadiusPixels) {
    // An edge of a regular n-gon round a circle of radius r falls r (1 - cos(pi / n)) inside it.
    for (int level = kLevels - 1; level > 0; --level) {
        const float sag = 1.0f - std::cos(glm::pi<float>() / static_cast<float>(kSegments[level]));
        if (aRadiusPixels * sag <= kMaxRimError) return level; // false for NaN: full detail
    }
    return 0;
}

MeshData Build(PrimitiveShape aShape, int aLevel) {
    if (aLevel <= 0 || aLevel >= kLevels || !HasLevels(aShape)) return MeshPrimitives::Build(aShape);
    const int segments = kSegments[aLevel];
    switch (aShape) {
    // Rows along the axis in the full shapes' proportion to their segments (16 to 24, 8 to 24);
    // an even count of sphere rings keeps the equator, where its outline is widest.
    case PrimitiveShape::Sphere: return MeshPrimitives::Sphere(segments, 2 * ((segments + 2) / 3));
    case PrimitiveShape::Cylinder: return MeshPrimitives::Cylinder(segments);
    case PrimitiveShape::Capsule: return MeshPrimitives::Capsule(segments, (segments + 2) / 3);
    case PrimitiveShape::Box:
    case PrimitiveShape::Plane: break;
    }
    return MeshPrimitives::Build(aShape);
}

float PixelsPerUnit(const CameraView& aCamera, float aViewportHeight) {
    if (aCamera.orthographic) return 0.5f * aViewportHeight / std::max(aCamera.orthographicSize, 1e-6f);
    const float fov = std::clamp(aCamera.fieldOfView, 1e-3f, 179.0f);
    return 0.5f * aViewportHeight / std::tan(0.5f * glm::radians(fov));
}

float RimPixels(const CameraView& aCamera, float aPixelsPerUnit, PrimitiveShape aShape, const glm::mat4& aModel) {
    const float x = glm::length(glm::vec3(aModel[0]));
    const float y = glm::length(glm::vec3(aModel[1]));
    const float z = glm::length(glm::vec3(aModel[2]));
    const float rim = 0.5f * std::max(x, z); // the shapes turn round their Y axis
    if (aCamera.orthographic) return rim * aPixelsPerUnit;
    const glm::vec3 offset = glm::vec3(aModel[3]) - aCamera.position;
    const float reach = BoundingRadius(aShape) * std::max({x, y, z});
    const float depth = glm::dot(offset, RenderMath::Forward(aCamera.rotation)) - reach;
    if (!(depth > std::max(aCamera.nearClip, 1e-4f))) return std::numeric_limits<float>::infinity(); // at or behind the eye: full detail
    // Off the axis a shape's image stretches by distance / depth; depth alone shrinks it.
    const float distance = glm::length(offset);
    return rim * aPixelsPerUnit * std::max(distance, depth) / (depth * depth);
}

} // namespace Platform::PrimitiveDetail
