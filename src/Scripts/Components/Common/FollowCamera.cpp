/*
 * Snaps the camera to its target without smoothing, moving it first so that LookAt aims from the
 * new position.
 */
#include "Scripts/Components/Common/FollowCamera.h"

#include "Platform/Scene/Transform.h"

namespace Zumbrat {

void FollowCamera::LateUpdate() {
    if (!target) return;
    const Platform::Vector3 focus = target->position();
    transform().setPosition(focus + offset);
    transform().LookAt(focus);
}

} // namespace Zumbrat
