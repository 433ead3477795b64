#pragma once
// The built-in shapes, sized like the primitives level content is authored with:
// box 1x1x1, sphere diameter 1, cylinder and capsule radius 0.5 and height 2 (along Y),
// plane 10x10 in XZ facing +Y. All are centred on the origin.
#include "Platform/Render/MeshData.h"
#include "Platform/Render/RenderHandles.h"

namespace Platform::MeshPrimitives {

MeshData Box();
MeshData Sphere(int aSegments = 24, int aRings = 16);
MeshData Cylinder(int aSegments = 24);
MeshData Capsule(int aSegments = 24, int aHemisphereRings = 8);
MeshData Plane(int aSubdivisions = 1);
MeshData Build(PrimitiveShape aShape);

} // namespace Platform::MeshPrimitives
