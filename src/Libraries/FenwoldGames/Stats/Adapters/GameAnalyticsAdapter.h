#pragma once
// Sends every event as a design event of the analytics service SDK and maps user properties
// "1" to "3" onto its custom dimensions. The design id is the event name, then for each
// parameter ":" + key + value (no separator inside a pair, nothing escaped). On iOS it waits
// for the answer to the tracking-authorisation question before it is ready; elsewhere it is
// ready inside Initialize. Events and properties that come before it is ready are dropped.
#include "Libraries/FenwoldGames/Sdk/IAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/IAdapter.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/ITracker.h"
#include "Libraries/FenwoldGames/Stats/Interfaces/IUserProperty.h"
#include "Libraries/FenwoldGames/Stats/TrackId.h"

#include <array>

namespace Zumbrat {

class GameAnalyticsAdapter final : public IAdapter,
                                   public ITracker,
                                   public IUserProperty,
                                   public ITrackingAuthorizationListener {
public:
    AdapterId Id() const override { return AdapterId::GameAnalytics; }
    bool IsReady() const override { return _isReady; }
    // A new random number from 1000 to 9998 on every read.
    std::int64_t SessionId() const override;
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(std::string_view aId) override;
    void Track(std::string_view aId, std::string_view aName, std::string_view aValue) override;
    void Track(std::string_view aId, std::span<const TrackProperty> aProperties) override;
    void SetUserProperty(std::string_view aKey, std::string_view aValue) override;

    void GameAnalyticsATTListenerNotDetermined() override;
    void GameAnalyticsATTListenerRestricted() override;
    void GameAnalyticsATTListenerDenied() override;
    void GameAnalyticsATTListenerAuthorized() override;

    // The design id of an event with parameters (see above).
    static std::string DesignId(std::string_view aId, std::span<const TrackProperty> aProperties);

    // Events once meant to be left out; nothing consults the list.
    static constexpr std::array<TrackId, 3> _ignoreList{TrackId::LevelStart, TrackId::LevelComplete, TrackId::LevelFailed};
    static bool IsIgnore(TrackId aId);

private:
    void InitializeInternal();
    void Answered(const char* aLog);

    bool _isReady = false;
    static constexpr const char* _adapterName = "[GameAnalyticsAdapter]";
};

} // namespace Zumbrat
