#pragma once
// A colour gradient along a line: up to eight colour keys and eight alpha keys, each at a time in
// [0, 1], evaluated separately and combined. Fixed storage, so copying a gradient into a frame's
// submission never allocates. No keys reads as opaque white; one key is constant.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <span>

namespace Platform {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode : std::uint8_t {
    Blend, // linear between neighbouring keys
    Fixed, // the value of the first key at or after t
};

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    Gradient() = default;
    // Keys beyond kMaxKeys are dropped; the rest are sorted by time (stable).
    Gradient(std::span<const GradientColorKey> aColorKeys, std::span<const GradientAlphaKey> aAlphaKeys,
             GradientMode aMode = GradientMode::Blend);
    static Gradient Solid(const glm::vec4& aColor);
    static Gradient Linear(const glm::vec4& aStart, const glm::vec4& aEnd);

    void SetKeys(std::span<const GradientColorKey> aColorKeys, std::span<const GradientAlphaKey> aAlphaKeys);
    std::span<const GradientColorKey> colorKeys() const { return {_colorKeys.data(), static_cast<std::size_t>(_colorCount)}; }
    std::span<const GradientAlphaKey> alphaKeys() const { return {_alphaKeys.data(), static_cast<std::size_t>(_alphaCount)}; }
    GradientMode mode = GradientMode::Blend;

    glm::vec4 Evaluate(float aTime) const;

private:
    std::array<GradientColorKey, kMaxKeys> _colorKeys{};
    std::array<GradientAlphaKey, kMaxKeys> _alphaKeys{};
    int _colorCount = 0;
    int _alphaCount = 0;
};

} // namespace Platform
