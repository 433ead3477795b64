#pragma once
// MovingComponent: how the creature walks: its speed, the controller it moves, the transforms
// kept on the ground and turned to the walking direction, its legs and the ground layers.
#include "Scripts/Components/Player/FootsController.h"

#include "Platform/Core/Ref.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/PhysicsTypes.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MovingComponent : public Platform::Behaviour {
public:
    // World units per second at full stick deflection.
    float Speed = 1.0f;
    // Kept for the data files; walking turns the model at once.
    float RotateSpeed = 1.0f;
    Platform::Ref<Platform::CharacterController> CharacterController;
    // Aligned to the ground; the ground ray starts 1 above it.
    Platform::Ref<Platform::Transform> MoveObject;
    // Turned towards the walking direction.
    Platform::Ref<Platform::Transform> ModelHolder;
    Platform::Ref<Zumbrat::FootsController> FootsController;
    // Kept on the ground under the creature (the camera's look point).
    Platform::Ref<Platform::Transform> LookCameraPoint;
    Platform::Physics::LayerMask GroundLayer = 0;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Speed", &MovingComponent::Speed},
        Platform::Field{"RotateSpeed", &MovingComponent::RotateSpeed},
        Platform::Field{"CharacterController", &MovingComponent::CharacterController},
        Platform::Field{"MoveObject", &MovingComponent::MoveObject},
        Platform::Field{"ModelHolder", &MovingComponent::ModelHolder},
        Platform::Field{"FootsController", &MovingComponent::FootsController},
        Platform::Field{"LookCameraPoint", &MovingComponent::LookCameraPoint},
        Platform::Field{"GroundLayer", &MovingComponent::GroundLayer},
    };
};

} // namespace Zumbrat
