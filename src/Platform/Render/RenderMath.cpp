/*
 * Builds GLM matrices that apply to column vectors, so products act from right to left. A
 * projection times a view takes world points to clip space; ShadowViewProjection returns that
 * product, while a camera's two matrices come separately.
 */
#include "Platform/Render/RenderMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Platform::RenderMath {

glm::mat4 ViewMatrix(const glm::vec3& aPosition, const glm::quat& aRotation) {
    // The conjugate equals the inverse only for a unit quaternion, hence the normalise.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(aRotation)));
    const glm::mat4 inverseTranslation = glm::translate(glm::mat4(1.0f), -aPosition);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // For an unrotated camera at z = 5, a point at z = 8 moves to 3, then mirrors to -3, in front
    // of the eye.
    return mirrorZ * inverseRotation * inverseTranslation;
}

glm::mat4 ViewMatrix(const CameraView& aCamera) { return ViewMatrix(aCamera.position, aCamera.rotation); }

glm::mat4 ProjectionMatrix(const CameraView& aCamera, float aAspect) {
    const float aspect = aAspect > 1e-6f ? aAspect : 1.0f;
    // Keep near < far and both positive so a misconfigured camera still yields a finite matrix.
    const float nearClip = std::max(aCamera.nearClip, 1e-4f);
    // Near 10 with far 5 gives far 10.001.
    const float farClip = std::max(aCamera.farClip, nearClip + 1e-3f);
    if (aCamera.orthographic) {
        const float halfHeight = std::max(aCamera.orthographicSize, 1e-6f);
        const float halfWidth = halfHeight * aspect;
        return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    const float fov = std::clamp(aCamera.fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveRH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

glm::mat4 ShadowViewProjection(const glm::vec3& aLightDirection, const glm::vec3& aFocus, float aRadius, int aMapSize) {
    glm::vec3 direction(0.0f, -1.0f, 0.0f);
    if (glm::dot(aLightDirection, aLightDirection) > 1e-12f) direction = glm::normalize(aLightDirection);
    // lookAt needs an up vector that is not parallel to the direction, so near-vertical light uses
    // Z.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Eye space of the light at the origin; the box is placed around the focus inside it.
    const glm::mat4 view = glm::lookAtRH(glm::vec3(0.0f), direction, up);
    const float radius = std::max(aRadius, 1e-3f);
    // World size of one shadow texel: radius 16 on a 1024 map gives 0.03125.
    const float texel = 2.0f * radius / static_cast<float>(std::max(aMapSize, 1));
    glm::vec3 centre = glm::vec3(view * glm::vec4(aFocus, 1.0f));
    // Snaps to the texel grid: with texel 0.5, 3.7 becomes 3.5 and holds until the centre reaches
    // 4.0. The view ignores the focus, so this grid stays fixed while the light direction does.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // Eye space looks down -Z: the focus lies at distance -centre.z.
    return glm::orthoRH_NO(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                           -centre.z - 3.0f * radius, -centre.z + radius) *
           view;
}

glm::mat4 ScreenProjection(float aWidth, float aHeight) {
    // A minimum of 1 keeps an empty window from dividing by zero.
    return glm::orthoRH_NO(0.0f, std::max(aWidth, 1.0f), 0.0f, std::max(aHeight, 1.0f), -1.0f, 1.0f);
}

glm::vec3 Forward(const glm::quat& aRotation) { return glm::normalize(aRotation) * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Up(const glm::quat& aRotation) { return glm::normalize(aRotation) * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 Right(const glm::quat& aRotation) { return glm::normalize(aRotation) * glm::vec3(1.0f, 0.0f, 0.0f); }

glm::mat4 TRS(const glm::vec3& aPosition, const glm::quat& aRotation, const glm::vec3& aScale) {
    glm::mat4 m = glm::mat4_cast(aRotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right. aRotation
    // must be of unit length, as it is not normalised here.
    m[0] *= aScale.x;
    m[1] *= aScale.y;
    m[2] *= aScale.z;
    m[3] = glm::vec4(aPosition, 1.0f);
    return m;
}

} // namespace Platform::RenderMath
