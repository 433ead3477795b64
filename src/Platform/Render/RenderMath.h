#pragma once
// View and projection matrices for CameraView. The world is left-handed (+Z forward); GL eye space
// is right-handed (looking down -Z), so the view matrix mirrors Z after the inverse camera pose.
// The mirror flips triangle winding: meshes whose (b-a)x(c-a) points outwards appear clockwise
// on screen, which is why the GL backend sets glFrontFace(GL_CW).
#include "Platform/Render/CameraView.h"

#include <glm/mat4x4.hpp>

namespace Platform::RenderMath {

glm::mat4 ViewMatrix(const glm::vec3& aPosition, const glm::quat& aRotation);
glm::mat4 ViewMatrix(const CameraView& aCamera);
// GL clip space (depth -1..1). aAspect = viewport width / height; guarded against zero sizes.
glm::mat4 ProjectionMatrix(const CameraView& aCamera, float aAspect);
// Pixel-space projection for the HUD: (0,0) bottom-left, (width,height) top-right.
glm::mat4 ScreenProjection(float aWidth, float aHeight);

// The directional light's view-projection for a shadow map of aMapSize texels a side: an
// orthographic box looking along aLightDirection that holds the sphere around aFocus of
// aRadius (casters up to 3 radii towards the light included). The box moves in whole texels, so
// shadow edges do not crawl while the focus moves. GL clip space, like ProjectionMatrix.
glm::mat4 ShadowViewProjection(const glm::vec3& aLightDirection, const glm::vec3& aFocus, float aRadius, int aMapSize);

// Camera axes in world space.
glm::vec3 Forward(const glm::quat& aRotation);
glm::vec3 Up(const glm::quat& aRotation);
glm::vec3 Right(const glm::quat& aRotation);

// Model matrix from translation, rotation and scale (scale first, then rotate, then move).
glm::mat4 TRS(const glm::vec3& aPosition, const glm::quat& aRotation, const glm::vec3& aScale);

} // namespace Platform::RenderMath
