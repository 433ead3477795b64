/*
 * Holds the interstitial's place name, callbacks, retry count and interval stamp, and logs each
 * Show. The setters return the unit itself so that calls can be chained, and a stored callback
 * stays until it is replaced or ClearCallbacks drops it.
 */
#include "Libraries/FenwoldGames/Ad/AdInterstitial.h"

#include "Libraries/FenwoldGames/Ad/AdRetry.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"

#include <utility>

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[AdInterstitial]";
}

AdInterstitial::AdInterstitial(Platform::WeakRef<AdWrapper> aWrapper) : _wrapper(std::move(aWrapper)) {
    A::Verbose("Initialized.", kSender);
}

AdInterstitial& AdInterstitial::ResetInterval() {
    // Show leaves this stamp alone, so an interval runs from the last ResetInterval call.
    _lastInterstitialTime = static_cast<float>(Platform::Time::realtimeSinceStartup());
    return *this;
}

AdInterstitial& AdInterstitial::Show() {
    _placeName = "Unnamed";
    A::Verbose("Show on `Unnamed` place.", kSender);
    return *this;
}

AdInterstitial& AdInterstitial::Show(std::string_view aPlaceName) {
    _placeName = std::string(aPlaceName);
    A::Verbose("Show on `" + _placeName + "` place.", kSender);
    return *this;
}

AdInterstitial& AdInterstitial::OnReady(InterstitialDelegate aCallback) {
    _readyCallback = std::move(aCallback);
    return *this;
}
AdInterstitial& AdInterstitial::OnOpened(InterstitialDelegate aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}
AdInterstitial& AdInterstitial::OnClosed(InterstitialDelegate aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}
AdInterstitial& AdInterstitial::ClearCallbacks() {
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return *this;
}

Platform::Run AdInterstitial::WaitReload() {
    // Counted before the wait: the first call waits 1 << 1 = 2 seconds, the sixth and later ones
    // 64.
    ++_retryAttempt;
    co_await Platform::WaitSeconds{AdRetryDelay(_retryAttempt)};
}

} // namespace Zumbrat
