#pragma once
// HapticEffect: one haptic sequence, played as its config's Android builder through
// HapticModule. Nothing calls it during play.
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Configs/HapticConfig.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class HapticEffect : public Platform::Behaviour {
public:
    Platform::Ref<HapticConfig> config;

    static constexpr auto kFields = std::tuple{Platform::Field{"config", &HapticEffect::config}};

    void Play() const {
        if (config) HapticModule::Play(config->GetBuilder());
    }
};

} // namespace Zumbrat
