#pragma once
// EnvironmentScale: a scale formula for surroundings that shrink as the creature grows,
// InitialScale x (1 + ReductionPercentagePerLevel)^(level - 1): 2.57 at level 1, 2.313 at 2.
// Nothing calls it during play.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <cmath>
#include <tuple>

namespace Zumbrat {

class EnvironmentScale : public Platform::Behaviour {
public:
    float InitialScale = 2.57f;
    float ReductionPercentagePerLevel = -0.1f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"InitialScale", &EnvironmentScale::InitialScale},
        Platform::Field{"ReductionPercentagePerLevel", &EnvironmentScale::ReductionPercentagePerLevel},
    };

    Platform::Vector3 GetScale(int aPlayerLevel) const {
        const float s = InitialScale * std::pow(1.0f + ReductionPercentagePerLevel, static_cast<float>(aPlayerLevel - 1));
        return {s, s, s};
    }
};

} // namespace Zumbrat
