#pragma once
// Reads the Wavefront OBJ subset our mesh files use ("Resources/<path>.obj", see docs/formats.md):
// "v x y z", "vt u v", "vn x y z" and "f" with three or four corners "v", "v/vt", "v//vn" or
// "v/vt/vn" (1-based, or negative = counted back from the latest). Quads split into two
// triangles; a corner without a normal takes its face's normal. Other keywords (o, g, s,
// usemtl, mtllib) and "#" comments are skipped.
#include "Platform/Render/MeshData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct ObjReadResult {
    std::optional<MeshData> mesh;
    std::string error; // "<file>:<line>: <why>" when mesh is empty
};

// Pure parse, no logging (the loader logs the error).
ObjReadResult ReadObjMesh(std::string_view aText, std::string_view aFileName);

} // namespace Platform
