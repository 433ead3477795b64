#pragma once
// The event service's settings asset ("Zumbrat/StatsSettings"). Nothing reads it during play;
// the key ships empty.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class StatsSettings : public Platform::Asset {
public:
    std::string apiKey;
    bool debugMode = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"apiKey", &StatsSettings::apiKey},
        Platform::Field{"debugMode", &StatsSettings::debugMode},
    };
};

} // namespace Zumbrat
