#pragma once
// Strong handle types for GPU-side resources. A handle is a small index into a backend's table;
// 0 is "none", so a default-constructed handle never names a real resource.
#include <cstdint>

namespace Platform {

struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(MeshHandle, MeshHandle) = default;
};

struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TextureHandle, TextureHandle) = default;
};

// The shapes every backend builds once at start-up.
enum class PrimitiveShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane };
inline constexpr int kPrimitiveShapeCount = 5;

} // namespace Platform
