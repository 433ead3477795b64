/*
 * Keeps the banner's small state and logs its calls; Show and Hide return the banner itself so
 * calls can be chained.
 */
#include "Libraries/FenwoldGames/Ad/AdBanner.h"

#include "Libraries/FenwoldGames/Ad/AdRetry.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/Hivekit/Utils/A.h"

#include <utility>

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[AdBanner]";
}

AdBanner::AdBanner(Platform::WeakRef<AdWrapper> aWrapper) : _wrapper(std::move(aWrapper)) {
    A::Verbose("Initialized.", kSender);
}

AdBanner& AdBanner::Show() {
    const Platform::Ref<AdWrapper> wrapper = _wrapper.Lock();
    // A wrapper that is already gone counts as not hiding the banner, so the line is still logged.
    if (!(wrapper && wrapper->hideBanner)) A::Verbose("Show.", kSender);
    return *this;
}

AdBanner& AdBanner::Hide() {
    A::Verbose("Hide.", kSender);
    _isBackgroundExists = false;
    return *this;
}

Platform::Run AdBanner::WaitReload() {
    // Counted before the wait, so the first call uses AdRetryDelay(1); the count is never reset.
    ++_retryAttempt;
    co_await Platform::WaitSeconds{AdRetryDelay(_retryAttempt)};
}

} // namespace Zumbrat
