/*
 * Hands out the follow target's position unsmoothed; the time step is ignored, so its length never
 * matters.
 */
#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"

namespace Essentials::VCam {

Platform::Vector3 HardLockTracker::Track(const Platform::Transform& aCamera, float) {
    if (_cam == nullptr || !_cam->follow) return aCamera.position();
    return _cam->follow->position();
}

} // namespace Essentials::VCam
