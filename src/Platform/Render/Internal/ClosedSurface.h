#pragma once
// Whether a mesh is a closed surface whose triangles all face outward, so that wherever a ray
// first meets it, it meets a front face. A depth pass that keeps only the nearest surface (the
// shadow map) may then leave out the back faces of such a mesh and come out the same.
#include "Platform/Render/MeshData.h"

namespace Platform::ClosedSurface {

// True when, once vertices at one position are taken as one (normals and texture coordinates
// split them), every edge of a triangle is met by exactly one other triangle running it the
// other way, and the enclosed volume is positive ((b-a)x(c-a) points out, see MeshData.h).
// Triangles with two corners at one position are left out. Empty meshes are not closed.
bool IsClosedOutward(const MeshData& aMesh);

} // namespace Platform::ClosedSurface
