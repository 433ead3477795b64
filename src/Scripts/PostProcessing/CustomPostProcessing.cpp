/*
 * Looks up the camera on its own object when enabled and hands it the material, then clears the
 * pass when disabled. Both enabling and a new material lead to Apply, which gives each of its two
 * warnings at most once per component.
 */
#include "Scripts/PostProcessing/CustomPostProcessing.h"

#include "Libraries/Hivekit/Utils/A.h"

#include <utility>

void CustomPostProcessing::OnEnable() {
    _camera = GetComponent<Platform::Camera>();
    Apply();
}

void CustomPostProcessing::OnDisable() {
    if (_camera) _camera->ClearPostProcess();
}

void CustomPostProcessing::SetMaterial(std::shared_ptr<Platform::Material> aMaterial) {
    material = std::move(aMaterial);
    // While disabled the material is only stored, and OnEnable hands it to the camera later.
    if (isActiveAndEnabled()) Apply();
}

void CustomPostProcessing::Apply() {
    if (!_camera) {
        // Said once: a component re-enabled every frame must not flood the log.
        if (!_warnedNoCamera) A::Warning("CustomPostProcessing `" + name() + "` is not on a camera; no pass is drawn.");
        _warnedNoCamera = true;
        return;
    }
    if (!material && !_warnedNoMaterial) {
        _warnedNoMaterial = true;
        A::Warning("CustomPostProcessing `" + name() + "` has no material; the camera's image is copied as it is.");
    }
    _camera->SetPostProcess(material);
}
