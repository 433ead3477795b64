#pragma once
// The ad layer's facade over three units: banner, interstitial and rewarded. No ad network is
// connected, so no unit is ever ready; the units keep their callbacks and log what is asked of
// them. The component sets itself up when created (before the game's start-up and any screen):
// it takes the interstitial delay settings from the settings asset (its defaults when the asset
// is missing), creates the units and shows the banner. Everything else reaches the layer through
// the static members, kept in the current context.
#include "Libraries/FenwoldGames/Ad/AdBanner.h"
#include "Libraries/FenwoldGames/Ad/AdId.h"
#include "Libraries/FenwoldGames/Ad/AdInterstitial.h"
#include "Libraries/FenwoldGames/Ad/AdRewarded.h"
#include "Libraries/FenwoldGames/Ad/AdSettings.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace Zumbrat {

class AdWrapper : public Platform::Behaviour {
public:
    static constexpr const char* SettingsPath = "Zumbrat/AdSettings";
    static constexpr const char* Version = "1.4.3";

    // Raised with true when the application is paused, false when it resumes.
    Platform::Event<bool> EventPause;
    bool hideRewarded = false;
    bool hideBanner = false;
    bool hideInterstitial = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"hideRewarded", &AdWrapper::hideRewarded},
        Platform::Field{"hideBanner", &AdWrapper::hideBanner},
        Platform::Field{"hideInterstitial", &AdWrapper::hideInterstitial},
    };

    void Awake() override;

    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool aPaused);
    // Hands a pause or resume of the application to the set-up component, when there is one.
    static void ApplicationPaused(bool aPaused);

    // The units; null (with the logger's assertion) before the set-up.
    static AdRewarded* Rewarded();
    static AdBanner* Banner();
    static AdInterstitial* Interstitial();
    static void SetRewarded(std::shared_ptr<AdRewarded> aUnit);
    static void SetBanner(std::shared_ptr<AdBanner> aUnit);
    static void SetInterstitial(std::shared_ptr<AdInterstitial> aUnit);

    // Raised at the end of the set-up.
    static Platform::Event<>& EventReady();

    // The settings asset, loaded on first use; none (with an error and the logger's assertion)
    // when missing.
    static Platform::Ref<AdSettings> Settings();
    static void SetSettings(Platform::Ref<AdSettings> aSettings);
    // The set-up component; none before it or once it is destroyed.
    static Platform::Ref<AdWrapper> Current();
    // Warns "Not ready yet!" before the set-up.
    static bool IsReady();

    static bool IsUseDelayBetweenInterstitials();
    static void SetIsUseDelayBetweenInterstitials(bool aValue);
    // Seconds.
    static float DelayBetweenInterstitials();
    static void SetDelayBetweenInterstitials(float aSeconds);

    // Ad statistics, sent only when the settings' trackStats is set.
    void Track(AdId aId);
    void Track(AdId aId, std::string_view aKey, std::string_view aValue);
    void Track(AdId aId, int aCode, std::string_view aPlaceName);

    // The android unit ids of the loaded settings, on every platform; empty without settings.
    std::string BannerKey() const;
    std::string InterstitialKey() const;
    std::string RewardedKey() const;
};

} // namespace Zumbrat
