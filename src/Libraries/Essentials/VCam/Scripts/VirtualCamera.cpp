/*
 * Answers where the main camera should be and how it should turn by passing the question to the
 * tracker and aim components. Initialize finds both on the same object and binds them to this
 * camera, so it must run before Track and Aim give more than the camera's current pose. Either
 * component may be missing.
 */
#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"

#include "Platform/Log/Debug.h"

namespace Essentials::VCam {

void VirtualCamera::Initialize(const Platform::Ref<Platform::Camera>& aCamera) {
    _tracker = GetComponent<IVcamTrack>();
    _aim = GetComponent<IVcamAim>();
    _camera = aCamera;
    if (_tracker) {
        _tracker->Init(this);
    } else {
        Platform::Debug::LogError("Virtual camera " + name() + " has no tracker; it keeps the camera's position", this);
    }
    if (_aim) {
        _aim->Init(this);
    } else {
        Platform::Debug::LogError("Virtual camera " + name() + " has no aim; it keeps the camera's rotation", this);
    }
}

Platform::Vector3 VirtualCamera::Track(const Platform::Transform& aCamera, float aDelta) {
    // Checked on every call, so a tracker destroyed after Initialize falls back to the current
    // position.
    if (IVcamTrack* tracker = _tracker.GetIfAlive()) return tracker->Track(aCamera, aDelta);
    return aCamera.position();
}

Platform::Quaternion VirtualCamera::Aim(const Platform::Transform& aCamera, float aDelta) {
    if (IVcamAim* aim = _aim.GetIfAlive()) return aim->Aim(aCamera, aDelta);
    return aCamera.rotation();
}

} // namespace Essentials::VCam
