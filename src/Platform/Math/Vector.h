#pragma once
// The engine's value types. Vectors, quaternions and matrices are plain glm types so any code may
// use glm directly; the engine conventions (left-handed, Y up, +Z forward, degrees in the API,
// approximate ==) live in Mathf.h, VectorMath.h and QuaternionMath.h. All math is 32-bit float.
//
// Quaternions: glm::quat's constructor takes (w, x, y, z); storage and .x/.y/.z/.w are as named.
// Use QuaternionMath::FromXYZW when copying values written in x, y, z, w order.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color32;

// A colour of four float channels, normally in 0..1. A default-made colour is (0, 0, 0, 0), as
// the engine's is; a colour given only r, g, b is opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}

    // The engine compares colours approximately, like vectors: the squared length of the
    // difference of the four channels below 9.99999944e-11.
    friend constexpr bool operator==(const Color& aX, const Color& aY) {
        const float dr = aX.r - aY.r, dg = aX.g - aY.g, db = aX.b - aY.b, da = aX.a - aY.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    friend constexpr bool operator!=(const Color& aX, const Color& aY) { return !(aX == aY); }
    // Channel-for-channel identical (for tests and containers that need exactness).
    constexpr bool ExactlyEquals(const Color& aO) const { return r == aO.r && g == aO.g && b == aO.b && a == aO.a; }

    friend constexpr Color operator+(const Color& aX, const Color& aY) { return {aX.r + aY.r, aX.g + aY.g, aX.b + aY.b, aX.a + aY.a}; }
    friend constexpr Color operator-(const Color& aX, const Color& aY) { return {aX.r - aY.r, aX.g - aY.g, aX.b - aY.b, aX.a - aY.a}; }
    friend constexpr Color operator*(const Color& aX, const Color& aY) { return {aX.r * aY.r, aX.g * aY.g, aX.b * aY.b, aX.a * aY.a}; }
    friend constexpr Color operator*(const Color& aX, float aS) { return {aX.r * aS, aX.g * aS, aX.b * aS, aX.a * aS}; }
    friend constexpr Color operator*(float aS, const Color& aX) { return aX * aS; }
    friend constexpr Color operator/(const Color& aX, float aS) { return {aX.r / aS, aX.g / aS, aX.b / aS, aX.a / aS}; }

    // Interpolates every channel; t is clamped to 0..1.
    static constexpr Color Lerp(const Color& aX, const Color& aY, float aT) {
        aT = aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT);
        return LerpUnclamped(aX, aY, aT);
    }
    static constexpr Color LerpUnclamped(const Color& aX, const Color& aY, float aT) {
        return {aX.r + (aY.r - aX.r) * aT, aX.g + (aY.g - aX.g) * aT, aX.b + (aY.b - aX.b) * aT, aX.a + (aY.a - aX.a) * aT};
    }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& aV) { return {aV.x, aV.y, aV.z, aV.w}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// A colour of four 8-bit channels. Converting from Color clamps each channel to 0..1, scales by
// 255 and rounds to the nearest whole number with halves to even (0.5 -> 128 since 127.5 -> 128).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t aR, std::uint8_t aG, std::uint8_t aB, std::uint8_t aA) : r(aR), g(aG), b(aB), a(aA) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    static Color32 FromColor(const Color& aC);
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace Platform
