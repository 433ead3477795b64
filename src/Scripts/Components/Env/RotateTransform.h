#pragma once
// RotateTransform: a spinner. Each frame its angle grows by speed x 100 degrees per second and
// each target's local Euler angles are set to axis x angle, so axis (0, 1, 0) turns the targets
// about their local Y. The angle is kept in [0, 360] whichever way and however fast it turns,
// so a long session never loses float precision.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class RotateTransform : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::Transform>> targets;
    // Spin rate: speed x 100 degrees per second.
    float speed = 100.0f;
    // Per-axis factor of the angle.
    Platform::Vector3 axis{0.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"targets", &RotateTransform::targets},
        Platform::Field{"speed", &RotateTransform::speed},
        Platform::Field{"axis", &RotateTransform::axis},
    };

    void Update() override;

    float Angle() const { return _angle; }

private:
    float _angle = 0.0f;
};

} // namespace Zumbrat
