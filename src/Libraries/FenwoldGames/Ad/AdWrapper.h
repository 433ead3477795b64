#pragma once
// The ad layer's facade. Until the ad units exist it only sets itself up when created: it loads
// the settings asset and takes the interstitial delay settings from it (false and 25 s by
// default), which the start-up may then replace from remote configuration.
#include "Libraries/FenwoldGames/Ad/AdSettings.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class AdWrapper : public Platform::Behaviour {
public:
    static constexpr const char* SettingsPath = "Zumbrat/AdSettings";

    void Awake() override;

    // The settings asset, loaded on first use; none (with the logger's assertion) when missing.
    static Platform::Ref<AdSettings> Settings();

    static bool IsUseDelayBetweenInterstitials();
    static void SetIsUseDelayBetweenInterstitials(bool aValue);
    // Seconds.
    static float DelayBetweenInterstitials();
    static void SetDelayBetweenInterstitials(float aSeconds);

};

} // namespace Zumbrat
