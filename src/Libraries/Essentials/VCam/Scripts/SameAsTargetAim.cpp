/*
 * Copies the look-at target's rotation, whole or in part, and leaves the camera's rotation alone
 * without a target.
 */
#include "Libraries/Essentials/VCam/Scripts/SameAsTargetAim.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Math/QuaternionMath.h"

namespace Essentials::VCam {

Platform::Quaternion SameAsTargetAim::Aim(const Platform::Transform& aCamera, float aDeltaTime) {
    const Platform::Quaternion current = aCamera.rotation();
    if (_cam == nullptr || !_cam->lookAt) return current;
    const Platform::Quaternion target = _cam->lookAt->rotation();
    if (mode == AimMode::LockToTarget) return target;
    // With aimSpeed 4, a 0.1 s step turns 40% of the way.
    return Platform::QuaternionMath::Slerp(current, target, aimSpeed * aDeltaTime);
}

} // namespace Essentials::VCam
