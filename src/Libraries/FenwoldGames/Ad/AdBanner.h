#pragma once
// The banner ad unit. No ad network is connected: Show and Hide only log.
#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/Run.h"

namespace Zumbrat {

class AdWrapper;

class AdBanner {
public:
    explicit AdBanner(Platform::WeakRef<AdWrapper> aWrapper);

    bool IsBackground() const { return _isBackgroundExists; }
    AdBanner& Request() { return *this; }
    // Logs "Show." unless the wrapper hides the banner.
    AdBanner& Show();
    AdBanner& Hide();
    AdBanner& Destroy() { return *this; }

    // One more attempt's wait (AdRetryDelay). Started by nothing in this build.
    Platform::Run WaitReload();
    int RetryAttempt() const { return _retryAttempt; }

private:
    Platform::WeakRef<AdWrapper> _wrapper;
    bool _isBackgroundExists = false;
    int _retryAttempt = 0;
};

} // namespace Zumbrat
