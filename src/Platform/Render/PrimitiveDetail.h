#pragma once
// Levels of detail for the round primitives (sphere, cylinder, capsule): the same shape with
// fewer segments round its axis, picked per draw by how large the shape's rim appears on screen.
// A level is used only while its polygonal rim stays within half a pixel of the true circle, so
// a lower level looks the same; the full level is the shape MeshPrimitives::Build makes.
#include "Platform/Render/CameraView.h"
#include "Platform/Render/MeshData.h"
#include "Platform/Render/RenderHandles.h"

#include <glm/mat4x4.hpp>

namespace Platform::PrimitiveDetail {

inline constexpr int kLevels = 4;
// Segments round the axis per level, full detail first.
inline constexpr int kSegments[kLevels] = {24, 16, 12, 8};

// True for the shapes that have lower levels (the round ones).
bool HasLevels(PrimitiveShape aShape);

// The lowest level whose rim lies within half a pixel of a circle aRadiusPixels across the
// screen (0, full detail, for large or unknown sizes).
int LevelFor(float aRadiusPixels);

// The built-in shape at a level; level 0 is MeshPrimitives::Build(aShape).
MeshData Build(PrimitiveShape aShape, int aLevel);

// Screen pixels per world unit at one unit of distance in front of aCamera, for a viewport
// aViewportHeight pixels high (orthographic: per world unit at any distance).
float PixelsPerUnit(const CameraView& aCamera, float aViewportHeight);

// The largest radius in pixels a unit primitive's rim (radius 0.5 round its Y axis) drawn with
// aModel can have in aCamera's view, from the camera's nearest approach to the shape's bounding
// sphere; aPixelsPerUnit from PixelsPerUnit.
float RimPixels(const CameraView& aCamera, float aPixelsPerUnit, PrimitiveShape aShape, const glm::mat4& aModel);

} // namespace Platform::PrimitiveDetail
