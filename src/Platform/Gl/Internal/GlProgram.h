#pragma once
// Private to the platform's GL drawing folders (Render and UI): builds a shader program from
// GLSL ES sources. Needs a current context.
#include "Platform/Core/Result.h"
#include "Platform/Gl/Internal/GlObjects.h"

namespace Platform::Gl {

// Compiles both stages and links them; fails with the driver's log when a stage does not compile
// or the program does not link, and without a context (no shader name can be made).
Result<Program> Link(const char* aVertex, const char* aFragment);

} // namespace Platform::Gl
