#pragma once
// Reads the Wavefront OBJ subset our mesh files use ("Resources/<path>.obj", see docs/formats.md):
// "v x y z", "vt u v", "vn x y z" and "f" with three or four corners "v", "v/vt", "v//vn" or
// "v/vt/vn" (1-based, or negative = counted back from the latest). Quads split into two
// triangles; a corner without a normal takes its face's normal. Other keywords (o, g, s,
// usemtl, mtllib) and "#" comments are skipped.
//
// tinyobjloader reads the statements; first, each line is held to what our format promises and
// the library would let pass (a missing or malformed number, an index to a later line, a face of
// other than 3 or 4 corners, a normal that does not normalise), so an error names its line.
#include "Platform/Core/Result.h"
#include "Platform/Render/MeshData.h"

#include <string_view>

namespace Platform {

// Pure read, no logging (the loader logs the error, "<file>:<line>: <why>").
Result<MeshData> ReadObjMesh(std::string_view aText, std::string_view aFileName);

} // namespace Platform
