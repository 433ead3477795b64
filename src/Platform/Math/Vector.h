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
    friend constexpr bool operator==(const Color& x, const Color& y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }
    friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
    // Channel-for-channel identical (for tests and containers that need exactness).
    constexpr bool ExactlyEquals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

    // Interpolates every channel; t is clamped to 0..1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(x, y, t);
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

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

    static Color32 FromColor(const Color& c);
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace Platform
