/*
 * Declares the ad settings with their defaults and binds each one to a text name in a kFields
 * table. A new setting needs both a member and an entry in that table.
 */
#pragma once
// The ad layer's settings asset ("Zumbrat/AdSettings"). Only the interstitial delay settings
// are read in this build.
#include "Platform/Resources/Asset.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class AdSettings : public Platform::Asset {
public:
    // One platform's unit ids. Its own kFields table describes the group, so ios and android are
    // each listed as a single entry below.
    struct PlatformKey {
        std::string rewarded;
        std::string interstitial;
        std::string banner;

        static constexpr auto kFields = std::tuple{
            Platform::Field{"rewarded", &PlatformKey::rewarded},
            Platform::Field{"interstitial", &PlatformKey::interstitial},
            Platform::Field{"banner", &PlatformKey::banner},
        };
    };

    bool debugModeMaxSdk = false;
    bool trackStats = true;
    std::string sdkKey;
    PlatformKey ios;
    PlatformKey android;
    bool isUseDelayBetweenInterstitials = false;
    // In seconds. AdWrapper.cpp repeats this default and the flag's for a missing asset, so change
    // them together.
    float delayBetweenInterstitials = 25.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"debugModeMaxSdk", &AdSettings::debugModeMaxSdk},
        Platform::Field{"trackStats", &AdSettings::trackStats},
        Platform::Field{"sdkKey", &AdSettings::sdkKey},
        Platform::Field{"ios", &AdSettings::ios},
        Platform::Field{"android", &AdSettings::android},
        Platform::Field{"isUseDelayBetweenInterstitials", &AdSettings::isUseDelayBetweenInterstitials},
        Platform::Field{"delayBetweenInterstitials", &AdSettings::delayBetweenInterstitials},
    };
};

} // namespace Zumbrat
