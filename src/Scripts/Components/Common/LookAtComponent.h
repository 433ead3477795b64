#pragma once
// LookAtComponent: turns a transform towards a target within per-axis angle windows, or back to
// its rest pose when it has no target. A child looker follows its parent's target.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class LookAtComponent : public Platform::Behaviour {
public:
    // The transform that is turned.
    Platform::Ref<Platform::Transform> RotationTransform;
    // Per-axis windows of the local Euler angles, degrees.
    Platform::Vector3 MaxAngles{0.0f};
    Platform::Vector3 MinAngles{0.0f};
    float RotationSpeed = 0.0f;
    // Turned after this one, towards this one's target when it has none of its own. A looker is
    // never its own child: a link back to an ancestor would keep both alive as memory.
    Platform::Ref<LookAtComponent> ChildLooker;
    // Slerp the local rotation (true) or the world rotation (false) towards the look rotation.
    bool LocalAxis = false;
    bool CanRotation = false;
    Platform::Ref<Platform::Transform> Target;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"RotationTransform", &LookAtComponent::RotationTransform},
        Platform::Field{"MaxAngles", &LookAtComponent::MaxAngles},
        Platform::Field{"MinAngles", &LookAtComponent::MinAngles},
        Platform::Field{"RotationSpeed", &LookAtComponent::RotationSpeed},
        Platform::Field{"ChildLooker", &LookAtComponent::ChildLooker},
        Platform::Field{"LocalAxis", &LookAtComponent::LocalAxis},
        Platform::Field{"CanRotation", &LookAtComponent::CanRotation},
        Platform::Field{"Target", &LookAtComponent::Target},
    };
};

} // namespace Zumbrat
