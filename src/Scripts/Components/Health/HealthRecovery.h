#pragma once
// HealthRecovery: how health would come back over time; data only, nothing acts on it.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class HealthRecovery : public Platform::Behaviour {
public:
    int amount = 0;
    float multiplier = 1.0f;
    float recoveryTime = 1.0f;
    float timer = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"amount", &HealthRecovery::amount},
        Platform::Field{"multiplier", &HealthRecovery::multiplier},
        Platform::Field{"recoveryTime", &HealthRecovery::recoveryTime},
        Platform::Field{"timer", &HealthRecovery::timer},
    };
};

} // namespace Zumbrat
