#pragma once
// ScaleComponent: the creature's growth settings and the pending growth request.
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class ScaleComponent : public Platform::Behaviour {
public:
    float ReductionPercentagePerLevel = -0.1f;
    // A growth is requested.
    bool Scale = false;
    // The request is a fast growth of ScaleToLevel levels.
    bool ScaleFast = false;
    int ScaleToLevel = 1;
    // Written by the upgrades.
    Platform::Vector3 LastScale{0.0f};
    Platform::Ref<Platform::ParticleSystem> ScaleEffect;
    Platform::Ref<Zumbrat::ScaleAroundPointJobSystem> ScaleAroundPointJobSystem;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"ReductionPercentagePerLevel", &ScaleComponent::ReductionPercentagePerLevel},
        Platform::Field{"Scale", &ScaleComponent::Scale},
        Platform::Field{"ScaleFast", &ScaleComponent::ScaleFast},
        Platform::Field{"ScaleToLevel", &ScaleComponent::ScaleToLevel},
        Platform::Field{"LastScale", &ScaleComponent::LastScale},
        Platform::Field{"ScaleEffect", &ScaleComponent::ScaleEffect},
        Platform::Field{"ScaleAroundPointJobSystem", &ScaleComponent::ScaleAroundPointJobSystem},
    };
};

} // namespace Zumbrat
