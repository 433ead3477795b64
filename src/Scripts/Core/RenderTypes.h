#pragma once
// Registers the render-side components the scenes and templates may name (cameras, lines,
// trails, particles, meshes) with the serialization registry.
// Safe to call more than once; RegisterGameTypes calls it.
namespace Zumbrat {

void RegisterRenderTypes();

} // namespace Zumbrat
