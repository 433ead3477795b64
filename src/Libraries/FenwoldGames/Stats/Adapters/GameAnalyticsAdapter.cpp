/*
 * Turns tracked events into design events and user properties into custom dimensions, once the SDK
 * has been initialised. Initialize gets there directly, or on iOS through one of the four listener
 * methods, which all end in InitializeInternal. The single-pair and list forms of Track build
 * their id with DesignId; the id-only form sends the name untouched.
 */
#include "Libraries/FenwoldGames/Stats/Adapters/GameAnalyticsAdapter.h"

#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Random/Random.h"

#include <algorithm>

namespace Zumbrat {

std::int64_t GameAnalyticsAdapter::SessionId() const { return Platform::Random::Range(1000, 9999); }

void GameAnalyticsAdapter::Initialize() {
    if (ServiceSdks::IsIos()) {
        // Ready when the answer comes; the SDK holds this adapter until then, and the event
        // service keeps it for the whole run.
        ServiceSdks::Analytics().RequestTrackingAuthorization(*this);
        return;
    }
    InitializeInternal();
}

void GameAnalyticsAdapter::InitializeInternal() {
    // The SDK starts before the flag is set, so nothing passes the checks in Track and
    // SetUserProperty too early.
    ServiceSdks::Analytics().Initialize();
    _isReady = true;
}

// A refusal counts as an answer too: without the ready flag the event service would wait on this
// adapter for good.
void GameAnalyticsAdapter::Answered(const char* aLog) {
    InitializeInternal();
    A::Verbose(aLog, _adapterName);
}

void GameAnalyticsAdapter::GameAnalyticsATTListenerNotDetermined() { Answered("ATT Not Determined."); }
void GameAnalyticsAdapter::GameAnalyticsATTListenerRestricted() { Answered("ATT Restricted."); }
void GameAnalyticsAdapter::GameAnalyticsATTListenerDenied() { Answered("ATT Denied."); }
void GameAnalyticsAdapter::GameAnalyticsATTListenerAuthorized() { Answered("ATT Authorized."); }

std::string GameAnalyticsAdapter::DesignId(std::string_view aId, std::span<const TrackProperty> aProperties) {
    std::string id(aId);
    // LevelComplete with (level, 3) and (score, 7) becomes LevelComplete:level3:score7; with an
    // empty list the name keeps its trailing colon.
    id += ':';
    for (std::size_t i = 0; i < aProperties.size(); ++i) {
        if (i > 0) id += ':';
        id += aProperties[i].first;
        id += aProperties[i].second;
    }
    return id;
}

void GameAnalyticsAdapter::Track(std::string_view aId) {
    if (!_isReady) return;
    ServiceSdks::Analytics().NewDesignEvent(aId);
}

void GameAnalyticsAdapter::Track(std::string_view aId, std::string_view aName, std::string_view aValue) {
    const TrackProperty pair{std::string(aName), std::string(aValue)};
    // The span views the local pair, which outlives the call.
    Track(aId, std::span<const TrackProperty>(&pair, 1));
}

void GameAnalyticsAdapter::Track(std::string_view aId, std::span<const TrackProperty> aProperties) {
    if (!_isReady) return;
    ServiceSdks::Analytics().NewDesignEvent(DesignId(aId, aProperties));
}

void GameAnalyticsAdapter::SetUserProperty(std::string_view aKey, std::string_view aValue) {
    if (!_isReady) return;
    IAnalyticsSdk& sdk = ServiceSdks::Analytics();
    // Keys are compared as text, so "01" matches none and only logs the warning.
    if (aKey == "1") {
        sdk.SetCustomDimension01(aValue);
    } else if (aKey == "2") {
        sdk.SetCustomDimension02(aValue);
    } else if (aKey == "3") {
        sdk.SetCustomDimension03(aValue);
    } else {
        A::Warning("Dimension `" + std::string(aKey) + "` not available!", _adapterName);
    }
}

bool GameAnalyticsAdapter::IsIgnore(TrackId aId) {
    return std::find(_ignoreList.begin(), _ignoreList.end(), aId) != _ignoreList.end();
}

} // namespace Zumbrat
