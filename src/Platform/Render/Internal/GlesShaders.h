#pragma once
// Private: the GLSL ES 3.00 sources of the GLES renderer and the call that builds a program from
// them. Attribute locations are fixed in the sources, so vertex arrays set up once fit every
// program that reads them:
//   meshes: 0 position, 1 normal, 2..5 instance model matrix columns, 6 instance colour, 7 uv
//           (the shadow pass reads 0 and 2..5 of the same arrays);
//   lines:  0 position, 1 colour;   HUD: 0 position, 1 uv, 2 colour.
#include "Platform/Core/Result.h"
#include "Platform/Render/Internal/GlObjects.h"

#include <string>

namespace Platform::GlesShaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kHudVertex;
extern const char* const kHudFragment;

// Compiles and links one program; fails with the driver's log when either stage fails.
Result<Gl::Program> Link(const char* aVertex, const char* aFragment);

} // namespace Platform::GlesShaders
