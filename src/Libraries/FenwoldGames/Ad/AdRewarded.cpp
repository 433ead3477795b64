/*
 * Keeps the rewarded unit's callbacks, place name, reward flag and retry count, and logs what is
 * asked of it. Construction makes a forced request at once, while WaitReload makes an unforced one
 * after its delay; both end in Request, which writes a log line. The setters and Show return the
 * unit for chaining.
 */
#include "Libraries/FenwoldGames/Ad/AdRewarded.h"

#include "Libraries/FenwoldGames/Ad/AdRetry.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Text/Format.h"

#include <utility>

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[AdRewarded]";
}

AdRewarded::AdRewarded(Platform::WeakRef<AdWrapper> aWrapper) : _wrapper(std::move(aWrapper)) {
    A::Verbose("Initialized.", kSender);
    Request(true);
}

AdRewarded& AdRewarded::OnReady(RewardedDelegate aCallback) {
    _readyCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnOpened(RewardedDelegate aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClosed(RewardedDelegate aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnSuccess(RewardedDelegate aCallback) {
    _successCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClick(RewardedDelegate aCallback) {
    _clickCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnFailure(RewardedDelegate aCallback) {
    _failureCallback = std::move(aCallback);
    return *this;
}

// Releases the stored functions with whatever they captured; the place name, reward flag and retry
// count stay as they are.
AdRewarded& AdRewarded::ClearCallbacks() {
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    _successCallback = nullptr;
    _clickCallback = nullptr;
    _failureCallback = nullptr;
    return *this;
}

AdRewarded& AdRewarded::Show() {
    // Cleared on each Show so that IsGotReward cannot carry a result over from an earlier showing.
    _isRewardedSuccess = false;
    _placeName = "Unnamed";
    A::Verbose("Show on `Unnamed`.", kSender);
    return *this;
}

AdRewarded& AdRewarded::Show(std::string_view aPlaceName) {
    _placeName = std::string(aPlaceName);
    _isRewardedSuccess = false;
    A::Verbose("Show on `" + _placeName + "`.", kSender);
    return *this;
}

void AdRewarded::Request(bool aForce) { A::Verbose(Platform::Format("Request, isForce: {0}", aForce), kSender); }

Platform::Run AdRewarded::WaitReload() {
    // Raised first because the delay depends on it: the third call waits 1 << 3 = 8 seconds, then
    // logs attempt 3.
    ++_retryAttempt;
    co_await Platform::WaitSeconds{AdRetryDelay(_retryAttempt)};
    A::Verbose(Platform::Format("Wait for reload. Attempt: {0}", _retryAttempt), kSender);
    Request(false);
}

} // namespace Zumbrat
