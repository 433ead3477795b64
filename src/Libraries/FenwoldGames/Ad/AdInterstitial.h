#pragma once
// The interstitial ad unit. No ad network is connected: it is never ready and Show only logs.
#include "Libraries/FenwoldGames/Utils/NamedEnum.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/Run.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zumbrat {

class AdWrapper;

class AdInterstitial {
public:
    using InterstitialDelegate = std::function<void()>;

    explicit AdInterstitial(Platform::WeakRef<AdWrapper> aWrapper);

    bool IsReady() const { return false; }
    // Real seconds since start-up at the last ResetInterval; -1 before any.
    float LastInterstitialTime() const { return _lastInterstitialTime; }
    const std::string& PlaceName() const { return _placeName; }

    void Request(bool aForce) { (void)aForce; }
    AdInterstitial& ResetInterval();
    AdInterstitial& Show();
    AdInterstitial& Show(std::string_view aPlaceName);
    template <NamedEnum T>
    AdInterstitial& Show(T aPlace) {
        return Show(NameOf(aPlace));
    }
    AdInterstitial& OnReady(InterstitialDelegate aCallback);
    AdInterstitial& OnOpened(InterstitialDelegate aCallback);
    AdInterstitial& OnClosed(InterstitialDelegate aCallback);
    AdInterstitial& ClearCallbacks();

    // One more attempt's wait (AdRetryDelay). Started by nothing in this build.
    Platform::Run WaitReload();
    int RetryAttempt() const { return _retryAttempt; }

private:
    int _retryAttempt = 0;
    Platform::WeakRef<AdWrapper> _wrapper;
    std::string _placeName;
    float _lastInterstitialTime = -1.0f;
    InterstitialDelegate _readyCallback;
    InterstitialDelegate _openedCallback;
    InterstitialDelegate _closedCallback;
};

} // namespace Zumbrat
