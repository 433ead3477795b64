#include "Scripts/Components/Env/RotateTransform.h"

#include "Platform/Core/Time.h"

#include <cmath>

namespace Zumbrat {

void RotateTransform::Update() {
    float angle = _angle + Platform::Time::deltaTime() * speed * 100.0f;
    // Wrapped both ways and for steps of more than a turn (a single subtraction of 360 would let
    // a negative speed or a long frame run the angle off without bound).
    if (angle > 360.0f || angle < 0.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
    }
    _angle = angle;
    for (const Platform::Ref<Platform::Transform>& target : targets)
        if (target) target->setLocalEulerAngles(axis * _angle);
}

} // namespace Zumbrat
