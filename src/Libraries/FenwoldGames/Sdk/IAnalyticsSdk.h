#pragma once
// What the analytics adapter and the remote configuration need of an analytics service SDK:
// initialisation, the tracking-authorisation question, design events, three custom dimensions
// and the service's remote configuration values. Main thread only: every callback arrives on
// the main thread, inside a frame.
#include "Platform/Events/Event.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zumbrat {

// The four answers to the tracking-authorisation question.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// Receives exactly one answer per request.
class ITrackingAuthorizationListener {
public:
    virtual ~ITrackingAuthorizationListener() = default;
    virtual void GameAnalyticsATTListenerNotDetermined() = 0;
    virtual void GameAnalyticsATTListenerRestricted() = 0;
    virtual void GameAnalyticsATTListenerDenied() = 0;
    virtual void GameAnalyticsATTListenerAuthorized() = 0;
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual void Initialize() = 0;
    // The listener must stay alive until its answer has come.
    virtual void RequestTrackingAuthorization(ITrackingAuthorizationListener& aListener) = 0;
    virtual void NewDesignEvent(std::string_view aEventId) = 0;
    virtual void SetCustomDimension01(std::string_view aValue) = 0;
    virtual void SetCustomDimension02(std::string_view aValue) = 0;
    virtual void SetCustomDimension03(std::string_view aValue) = 0;

    // Remote configuration: whether values have arrived, one value (aDefault when the key has
    // none; no text at all when aDefault is none too), and the whole content as JSON text.
    virtual bool IsRemoteConfigsReady() const = 0;
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view aKey,
                                                                     std::optional<std::string> aDefault) const = 0;
    virtual std::string GetRemoteConfigsContentAsString() const = 0;
    // Raised each time remote values arrive; handlers may remove themselves while it is raised.
    virtual Platform::Event<>& OnRemoteConfigsUpdated() = 0;
};

} // namespace Zumbrat
