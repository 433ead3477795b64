/*
 * Moves the main camera from a recorded start pose to the active virtual camera's pose. Init binds
 * the brain, InitBlend snapshots the camera and restarts the timer, and Execute then advances it
 * until done. _isComplete turns false only after InitBlend has found a brain and a camera
 * transform, so Execute can use _brain unchecked.
 */
#include "Libraries/Essentials/VCam/Scripts/CommonBlender.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"

#include <algorithm>

namespace Essentials::VCam {

void CommonBlender::Init(VirtualCameraBrain* aBrain) {
    _brain = aBrain;
    _isComplete = true; // a new brain tracks at once
}

void CommonBlender::InitBlend(const Platform::AnimationCurve& aCurve, float aTime) {
    Platform::Transform* camera = _brain != nullptr ? _brain->CamTransform() : nullptr;
    if (camera == nullptr) return;
    _startPos = camera->position();
    _startRotation = camera->rotation();
    _startFov = _brain->mainCamera->fieldOfView;
    _curve = aCurve;
    _time = std::max(aTime, kMinTime);
    _timer = 0.0f;
    _isComplete = false;
}

void CommonBlender::Execute(float aDeltaTime) {
    if (_isComplete) return;
    Platform::Transform* camera = _brain->CamTransform();
    const Platform::Ref<VirtualCamera>& active = _brain->ActiveCamera();
    if (camera == nullptr || !active) {
        _isComplete = true;
        return;
    }
    _timer += aDeltaTime;
    const float c = _curve.Evaluate(_timer / _time);
    // Position and field of view use the clamped value, so a curve that leaves 0..1 can't push
    // them past either end.
    const float c01 = Platform::Mathf::Clamp01(c);
    // The position is written first: the aim reads the blended position.
    camera->setPosition(_startPos + (active->Track(*camera, 1.0f) - _startPos) * c01);
    // The step of 1 s makes a smoothing aim of speed 4 return its full goal, since 4 * 1 is
    // clamped to 1.
    camera->setRotation(Platform::QuaternionMath::Slerp(_startRotation, active->Aim(*camera, 1.0f), c));
    _brain->mainCamera->fieldOfView = _startFov + (active->fov - _startFov) * c01;
    if (_timer > _time) _isComplete = true;
}

} // namespace Essentials::VCam
