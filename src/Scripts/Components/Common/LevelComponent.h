#pragma once
// LevelComponent: the settings of one level scene (one per scene): whether it is a tutorial and
// its experience and price tables.
#include "Scripts/Configs/LevelExperienceConfig.h"
#include "Scripts/Configs/PriceConfig.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class LevelComponent : public Platform::Behaviour {
public:
    bool TutorLevel = false;
    Platform::Ref<Zumbrat::LevelExperienceConfig> LevelExperienceConfig;
    Platform::Ref<Zumbrat::PriceConfig> PriceConfig;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TutorLevel", &LevelComponent::TutorLevel},
        Platform::Field{"LevelExperienceConfig", &LevelComponent::LevelExperienceConfig},
        Platform::Field{"PriceConfig", &LevelComponent::PriceConfig},
    };
};

} // namespace Zumbrat
