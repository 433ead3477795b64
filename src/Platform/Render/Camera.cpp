/*
 * Keeps a per-context list of enabled cameras and turns a camera's settings into a CameraView.
 * OnEnable appends to the list and OnDisable removes from it, and main() searches it in that
 * order. View() copies pose, settings and post-process values at the moment of the call, so later
 * changes need another call.
 */
#include "Platform/Render/Camera.h"

#include "Platform/Core/Context.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {
namespace {

struct EnabledCameras {
    std::vector<Ref<Camera>> cameras;
};
std::vector<Ref<Camera>>& Enabled() { return Context::Current().Get<EnabledCameras>().cameras; }

} // namespace

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : Enabled()) {
        if (camera && camera->HasGameObject() && camera->CompareTag("MainCamera")) return camera;
    }
    return {};
}

// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Ref<Camera>>& Camera::allCameras() { return Enabled(); }

CameraView Camera::View() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    view.depth = depth;
    view.clear = clearFlags;
    view.clearColor = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    view.cullingMask = cullingMask;
    if (_postProcess) {
        view.postProcess.enabled = true;
        // With no material the pass stays enabled and keeps its default tint and saturation.
        if (const Material* material = _postProcessMaterial.get()) {
            const Color c = material->color();
            view.postProcess.tint = {c.r, c.g, c.b, c.a};
            view.postProcess.saturation = material->HasProperty("_Saturation") ? material->GetFloat("_Saturation") : 1.0f;
        }
    }
    return view;
}

void Camera::SetPostProcess(std::shared_ptr<Material> aMaterial) {
    _postProcess = true;
    _postProcessMaterial = std::move(aMaterial);
}

void Camera::ClearPostProcess() {
    _postProcess = false;
    _postProcessMaterial.reset();
}

void Camera::OnEnable() { Enabled().push_back(RefTo(this)); }

void Camera::OnDisable() {
    auto& cameras = Enabled();
    const auto self = std::find_if(cameras.begin(), cameras.end(), [this](const Ref<Camera>& c) { return c.Get() == this; });
    // Erasing rather than swapping with the last keeps enable order, which decides between several
    // tagged cameras in main().
    if (self != cameras.end()) cameras.erase(self);
}

} // namespace Platform
