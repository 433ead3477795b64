#pragma once
// Camera: the scene-side camera component. It holds the projection settings that game code reads
// and writes (field of view, orthographic switch, clip distances) and keeps the list of enabled
// cameras, from which Camera::main() is the first whose object is tagged "MainCamera".
#include "Platform/Math/Vector.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Render/Material.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

template <>
struct EnumNames<CameraClear> {
    static constexpr std::array<std::pair<CameraClear, std::string_view>, 3> values{
        {{CameraClear::SolidColor, "SolidColor"}, {CameraClear::DepthOnly, "DepthOnly"}, {CameraClear::Nothing, "Nothing"}}};
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Several cameras may be active at once: they draw in ascending depth, and clearFlags says
    // whether a later one keeps what the earlier ones drew.
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f}; // the sky: what a SolidColor camera clears to
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static constexpr auto kFields = std::tuple{
        Field{"fieldOfView", &Camera::fieldOfView},
        Field{"orthographic", &Camera::orthographic},
        Field{"orthographicSize", &Camera::orthographicSize},
        Field{"nearClipPlane", &Camera::nearClipPlane},
        Field{"farClipPlane", &Camera::farClipPlane},
        Field{"depth", &Camera::depth},
        Field{"clearFlags", &Camera::clearFlags},
        Field{"backgroundColor", &Camera::backgroundColor},
        Field{"cullingMask", &Camera::cullingMask},
    };

    // The first enabled camera (in enable order) whose object carries the tag "MainCamera";
    // none when there is no such camera.
    static Ref<Camera> main();
    // Every enabled camera, in enable order.
    static const std::vector<Ref<Camera>>& allCameras();

    // The settings and the object's world pose as the renderer's plain data.
    CameraView View() const;

    // A full-screen pass after this camera's image, through aMaterial: its colour tints the
    // image and its "_Saturation" (1 when not set) mixes it toward grey. Without a material the
    // pass is a plain copy. ClearPostProcess draws the camera straight to the screen again.
    void SetPostProcess(std::shared_ptr<Material> aMaterial);
    void ClearPostProcess();
    bool HasPostProcess() const { return _postProcess; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _postProcess = false;
    std::shared_ptr<Material> _postProcessMaterial;
};

} // namespace Platform
