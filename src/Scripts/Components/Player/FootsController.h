#pragma once
// FootsController: the creature's legs. This holds the leg settings and the two inputs the
// movement system gives each frame (Idle and OnUpdate); the stepping itself belongs to the legs.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class FootsController : public Platform::Behaviour {
public:
    // Where the feet are planted when the scene starts (and after the arena landing).
    std::vector<Platform::Ref<Platform::Transform>> TargetPoints;
    Platform::Ref<Platform::Transform> NavigationPointParent;
    // Filled when the scene starts: the points a moving foot can jump to.
    std::vector<Platform::Ref<Platform::Transform>> NavigationPoints;
    // The body's reference for the "foot fell behind" test.
    Platform::Ref<Platform::Transform> ForwardTransforn;
    float DelayToMoveFoots = 0.085f;
    float DelayToHideLine = 0.075f;
    float Amplitude = 0.04f;
    float MovingMagnitude = 0.35f;
    // The stick is released (set by the movement system every frame).
    bool Idle = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TargetPoints", &FootsController::TargetPoints},
        Platform::Field{"NavigationPointParent", &FootsController::NavigationPointParent},
        Platform::Field{"ForwardTransforn", &FootsController::ForwardTransforn},
        Platform::Field{"DelayToMoveFoots", &FootsController::DelayToMoveFoots},
        Platform::Field{"DelayToHideLine", &FootsController::DelayToHideLine},
        Platform::Field{"Amplitude", &FootsController::Amplitude},
        Platform::Field{"MovingMagnitude", &FootsController::MovingMagnitude},
    };

    // Once per frame from the movement system: the stick's length and the seconds of continuous
    // stick input. The legs' stepping overrides this; the data-only form keeps nothing.
    virtual void OnUpdate(float aMagnitude, float aThreshold) {
        (void)aMagnitude;
        (void)aThreshold;
    }
};

} // namespace Zumbrat
