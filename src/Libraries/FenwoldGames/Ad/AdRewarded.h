#pragma once
// The rewarded ad unit. No ad network is connected: it is never ready, keeps one callback of
// each kind (the last one set wins) without ever running it, and Show only logs. Screens check
// IsReady first and take their not-ready branch.
#include "Libraries/FenwoldGames/Utils/NamedEnum.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/Run.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zumbrat {

class AdWrapper;

class AdRewarded {
public:
    using RewardedDelegate = std::function<void()>;

    explicit AdRewarded(Platform::WeakRef<AdWrapper> aWrapper);

    bool IsReady() const { return false; }
    bool IsGotReward() const { return _isRewardedSuccess; }
    const std::string& PlaceName() const { return _placeName; }

    AdRewarded& OnReady(RewardedDelegate aCallback);
    AdRewarded& OnOpened(RewardedDelegate aCallback);
    AdRewarded& OnClosed(RewardedDelegate aCallback);
    AdRewarded& OnSuccess(RewardedDelegate aCallback);
    AdRewarded& OnClick(RewardedDelegate aCallback);
    AdRewarded& OnFailure(RewardedDelegate aCallback);
    AdRewarded& ClearCallbacks();
    // Whether a callback of that kind is stored (none ever runs).
    bool HasReadyCallback() const { return static_cast<bool>(_readyCallback); }
    bool HasSuccessCallback() const { return static_cast<bool>(_successCallback); }

    AdRewarded& Show();
    AdRewarded& Show(std::string_view aPlaceName);
    template <NamedEnum T>
    AdRewarded& Show(T aPlace) {
        return Show(NameOf(aPlace));
    }
    void Request(bool aForce);

    // One more attempt, after its wait (AdRetryDelay), then a new request. Started by nothing
    // in this build; the wrapper would own the run.
    Platform::Run WaitReload();
    int RetryAttempt() const { return _retryAttempt; }

private:
    RewardedDelegate _readyCallback;
    RewardedDelegate _openedCallback;
    RewardedDelegate _closedCallback;
    RewardedDelegate _successCallback;
    RewardedDelegate _clickCallback;
    RewardedDelegate _failureCallback;
    bool _isRewardedSuccess = false;
    Platform::WeakRef<AdWrapper> _wrapper;
    std::string _placeName;
    int _retryAttempt = 0;
};

} // namespace Zumbrat
