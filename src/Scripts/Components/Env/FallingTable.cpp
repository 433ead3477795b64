/*
 * Starts the tipping tween from the current rotation and returns, without reading or setting
 * LevelToActivate or Activated.
 */
#include "Scripts/Components/Env/FallingTable.h"

#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TransformTweens.h"

namespace Zumbrat {

void FallingTable::Fall() {
    Platform::Transform& t = transform();
    const Platform::Vector3 euler = t.eulerAngles();
    Platform::TweenRotate(t, {Angle, euler.y, euler.z}, RotateDuration, Platform::RotateMode::Fast);
}

} // namespace Zumbrat
