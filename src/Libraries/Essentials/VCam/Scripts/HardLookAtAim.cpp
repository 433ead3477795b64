#include "Libraries/Essentials/VCam/Scripts/HardLookAtAim.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Math/QuaternionMath.h"

namespace Essentials::VCam {

Platform::Quaternion HardLookAtAim::Aim(const Platform::Transform& aCamera, float) {
    if (_cam == nullptr || !_cam->lookAt) return aCamera.rotation();
    const Platform::Transform& target = *_cam->lookAt;
    const Platform::Vector3 up = useTargetUp ? target.up() : Platform::Vector3(0.0f, 1.0f, 0.0f);
    // A camera standing on its target gets the identity (LookRotation of a zero direction).
    return Platform::QuaternionMath::LookRotation(target.position() - aCamera.position(), up);
}

} // namespace Essentials::VCam
