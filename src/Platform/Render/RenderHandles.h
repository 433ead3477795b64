#pragma once
// Strong handle types for GPU-side resources, each an index into one backend table (0 is "none").
#include "Platform/Core/StrongHandle.h"

#include <cstdint>

namespace Platform {

using MeshHandle = StrongHandle<struct MeshHandleTag>;
using TextureHandle = StrongHandle<struct TextureHandleTag>;

// The shapes every backend builds once at start-up.
enum class PrimitiveShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane };
inline constexpr int kPrimitiveShapeCount = 5;

} // namespace Platform
