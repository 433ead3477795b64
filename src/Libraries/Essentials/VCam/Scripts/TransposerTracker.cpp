/*
 * Computes one smoothing step of a position towards the offset follow target, or returns the
 * current position without one.
 */
#include "Libraries/Essentials/VCam/Scripts/TransposerTracker.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Math/Mathf.h"

namespace Essentials::VCam {

Platform::Vector3 TransposerTracker::Track(const Platform::Transform& aCamera, float aDeltaTime) {
    const Platform::Vector3 current = aCamera.position();
    if (_cam == nullptr || !_cam->follow) return current;
    const Platform::Transform& target = *_cam->follow;
    Platform::Vector3 turned = offset;
    switch (mode) {
    case TrackerMode::WorldPos:
        break;
    case TrackerMode::TargetUp:
        turned = target.rotation() * offset;
        break;
    case TrackerMode::WorldUp:
        turned = target.rotation() * Platform::Vector3(offset.x, 0.0f, offset.z);
        // For offset (0, 2, -5) and a target turned 90 degrees about y, this gives (-5, 2, 0).
        turned.y = offset.y;
        break;
    }
    const Platform::Vector3 goal = target.position() + turned;
    // The clamp stops overshoot: speed 4 with a 0.5 s step gives 2, which becomes 1 and lands on
    // the goal.
    const float k = Platform::Mathf::Clamp01(followSpeed * aDeltaTime);
    return current + (goal - current) * k;
}

} // namespace Essentials::VCam
