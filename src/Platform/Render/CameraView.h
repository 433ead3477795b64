#pragma once
// What the renderer needs to know about one camera in one frame. Plain data: the scene-side
// camera component fills it from its transform and settings and submits it every frame.
//
// World convention (as the game content is authored): left-handed, +X right, +Y up, +Z forward.
// RenderMath turns this into GL's right-handed eye space.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace Platform {

enum class CameraClear : std::uint8_t {
    SolidColor, // clear colour and depth
    DepthOnly,  // keep what earlier cameras drew, start a fresh depth buffer
    Nothing,    // draw over everything
};

// A full-screen pass over one camera's image: the camera draws into an offscreen target, which
// is then copied to the screen multiplied by tint and mixed toward its own grey by
// 1 - saturation. The defaults copy the image unchanged (a pass-through copy).
struct PostProcessPass {
    bool enabled = false;
    glm::vec4 tint{1.0f};
    float saturation = 1.0f;
};

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // w, x, y, z: identity looks along +Z
    float fieldOfView = 60.0f;                  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the visible height in world units
    // Cameras draw in ascending depth; equal depths keep submission order.
    float depth = 0.0f;
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Normalised viewport rectangle (x, y, width, height), origin bottom-left.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // Draws whose layer bits do not meet this mask are skipped by this camera.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    PostProcessPass postProcess;
};

} // namespace Platform
