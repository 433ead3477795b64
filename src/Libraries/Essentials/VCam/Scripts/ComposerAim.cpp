/*
 * Computes one smoothing step of a rotation towards the look-at point, or returns the current
 * rotation without a virtual camera or target.
 */
#include "Libraries/Essentials/VCam/Scripts/ComposerAim.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Math/QuaternionMath.h"

namespace Essentials::VCam {

Platform::Quaternion ComposerAim::Aim(const Platform::Transform& aCamera, float aDeltaTime) {
    const Platform::Quaternion current = aCamera.rotation();
    if (_cam == nullptr || !_cam->lookAt) return current;
    const Platform::Transform& target = *_cam->lookAt;
    const Platform::Vector3 up = useTargetUp ? target.up() : Platform::Vector3(0.0f, 1.0f, 0.0f);
    const Platform::Quaternion look =
        Platform::QuaternionMath::LookRotation(target.position() + offset - aCamera.position(), up);
    // At aimSpeed 4 a 0.02 s step covers 8% of the remaining turn, and one of 0.25 s covers all.
    return Platform::QuaternionMath::Slerp(current, look, aimSpeed * aDeltaTime); // clamps to 0..1
}

} // namespace Essentials::VCam
