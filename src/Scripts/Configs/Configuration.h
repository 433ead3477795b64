#pragma once
// Configuration: general game settings; nothing in the game reads it yet.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Configuration : public Platform::Asset {
public:
    // Seconds before a taken pickable comes back.
    float pickableRestoreTime = 30.0f;

    static constexpr auto kFields = std::tuple{Platform::Field{"pickableRestoreTime", &Configuration::pickableRestoreTime}};
};

} // namespace Zumbrat
