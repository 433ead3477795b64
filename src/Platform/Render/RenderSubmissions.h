#pragma once
// The per-frame draw requests a scene hands to an IRenderer. All plain data; spans are read during
// the Submit call only (the renderer copies what it keeps), so callers may reuse their buffers.
#include "Platform/Render/Gradient.h"
#include "Platform/Render/RenderHandles.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace Platform {

// One directional light plus ambient, shared by all lit meshes of a frame. With shadows, opaque
// meshes keep the light off what lies behind them along direction: a shadowed point gets
// ambient plus (1 - shadowStrength) of the light; soft shadows blur their edges.
struct LightSettings {
    glm::vec3 direction{0.3f, -1.0f, 0.5f}; // the way the light travels, world space
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    bool shadows = false;
    bool softShadows = false;
    float shadowStrength = 0.6f;
};

// A lit, coloured mesh instance; its colour is the texture's (white without one) times color. Transparent ones blend (src-alpha, one-minus-src-alpha), are drawn
// after every opaque draw of the camera, back to front, without writing depth.
struct MeshDraw {
    MeshHandle mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool transparent = false;
    std::uint32_t layers = 1u;
    TextureHandle texture{}; // none: samples white
    bool castShadows = true; // opaque draws only: drawn into the shadow map
    // A flat-coloured rim around the mesh (an inverted hull drawn after the opaque meshes).
    bool outline = false;
    glm::vec4 outlineColor{1.0f};
    // Light of its own: the lit colour gains the surface colour times this ("_Emission").
    float emission = 0.0f;
};

// A line strip drawn as a camera-facing ribbon. Width at a point: widths[i] when per-point widths
// are given (the last one repeats if there are fewer), otherwise startWidth..endWidth along the
// normalised length; either way times widthMultiplier. Colour: gradient along the normalised
// length times color. Fewer than two points draw nothing.
struct LineDraw {
    std::span<const glm::vec3> points;
    std::span<const float> widths;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Gradient gradient;
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;
    glm::mat4 localToWorld{1.0f}; // applied to the points when !useWorldSpace
    bool transparent = false;
    // Drawn over the whole scene, after the transparent pass, without the depth test (the
    // developer overlay's guides, which must show through the props they outline).
    bool overlay = false;
    std::uint32_t layers = 1u;
};

// HUD rectangles and text in window pixels, origin bottom-left, drawn after every camera in
// submission order (later ones on top).
struct ScreenQuad {
    glm::vec2 position{0.0f}; // bottom-left corner
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct ScreenText {
    std::string_view text; // UTF-8
    glm::vec2 position{0.0f}; // baseline anchor point
    float pixelSize = 24.0f;  // font size (em) in pixels
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
};

// What one EndFrame drew (or, for the null renderer, would have drawn).
struct RenderStats {
    std::uint32_t cameras = 0;
    std::uint32_t meshes = 0;
    std::uint32_t lines = 0;
    std::uint32_t lineVertices = 0;
    std::uint32_t quads = 0;
    std::uint32_t texts = 0;
    std::uint32_t drawCalls = 0;
    std::uint32_t shadowCasters = 0; // opaque meshes drawn into the shadow map (0 without shadows)
    std::uint32_t outlines = 0;      // mesh draws submitted with their outline switched on
    std::uint32_t lowDetail = 0;     // round primitives drawn in a lower level of detail (GLES only)
    std::uint32_t triangles = 0;     // of meshes and lines, every pass counted (GLES only)
    std::uint32_t postProcessPasses = 0; // cameras drawn through a full-screen pass
};

} // namespace Platform
