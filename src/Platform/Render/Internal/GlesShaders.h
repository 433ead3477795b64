#pragma once
// Private: the GLSL ES 3.00 sources of the GLES renderer (Gl::Link builds programs from them).
// Attribute locations are fixed in the sources, so vertex arrays set up once fit every
// program that reads them:
//   meshes: 0 position, 1 normal, 2..5 instance model matrix columns, 6 instance colour, 7 uv,
//           8 instance emission, 9..11 instance normal matrix columns
//           (the shadow pass reads 0 and 2..5 of the same arrays);
//   lines:  0 position, 1 colour;   HUD: 0 position, 1 uv, 2 colour;
//   the full-screen pass reads no attribute (its triangle comes from gl_VertexID).
#include <string>
#include <string_view>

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
extern const char* const kPostVertex;
extern const char* const kPostFragment;

// aSource with aDefines (whole "#define" lines) put after its version line.
std::string WithDefines(const char* aSource, std::string_view aDefines);

} // namespace Platform::GlesShaders
