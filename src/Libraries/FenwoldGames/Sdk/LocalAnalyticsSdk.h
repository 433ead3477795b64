#pragma once
// The analytics service SDK of this build, with no network: design events are appended in
// order to an in-memory list and, when a file is given, to the durable event file; custom
// dimensions likewise. Remote configuration comes from a map (remote_config.json in the data
// folder, or a test's map): once given, the values are reported ready and the update is raised
// on a later frame than the first subscription, never inside the subscribing call, so a
// subscriber that joins at the next start step still sees it. Without a map it is never ready
// and never raises. A tracking-authorisation request is answered on the next frame.
// Callbacks run from a player-loop hook on the main thread.
#include "Libraries/FenwoldGames/Sdk/IAnalyticsSdk.h"
#include "Platform/Analytics/AnalyticsEventFile.h"
#include "Platform/Core/Result.h"
#include "Platform/Loop/PlayerLoop.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace Zumbrat {

class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    using RemoteMap = std::map<std::string, std::string, std::less<>>;

    // File name of the remote values inside the data folder.
    static constexpr const char* kRemoteConfigFileName = "remote_config.json";

    // Reads a flat JSON object of text values; anything else is an error that names the file.
    static Platform::Result<RemoteMap> ReadRemoteConfig(const std::filesystem::path& aFile);

    explicit LocalAnalyticsSdk(std::unique_ptr<Platform::AnalyticsEventFile> aFile = nullptr);
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    void Initialize() override { ++_initializeCalls; }
    void RequestTrackingAuthorization(ITrackingAuthorizationListener& aListener) override;
    void NewDesignEvent(std::string_view aEventId) override;
    void SetCustomDimension01(std::string_view aValue) override { SetDimension(1, aValue); }
    void SetCustomDimension02(std::string_view aValue) override { SetDimension(2, aValue); }
    void SetCustomDimension03(std::string_view aValue) override { SetDimension(3, aValue); }

    bool IsRemoteConfigsReady() const override { return _remoteReady; }
    std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view aKey,
                                                             std::optional<std::string> aDefault) const override;
    std::string GetRemoteConfigsContentAsString() const override;
    Platform::Event<>& OnRemoteConfigsUpdated() override { return _updated; }

    // --- Controls. ---
    // Values to report: ready and an update on a later frame than the first subscription.
    void FetchRemote(RemoteMap aValues);
    // Values in place at once, without changing the ready flag or raising.
    void SetRemote(RemoteMap aValues) { _remote = std::move(aValues); }
    void SetReady(bool aReady) { _remoteReady = aReady; }
    void RaiseUpdated() { _updated.Invoke(); }
    void SetAuthorizationAnswer(TrackingAuthorization aAnswer) { _answer = aAnswer; }

    const std::vector<std::string>& Sink() const { return _sink; }
    // Custom dimensions 1 to 3; none while unset.
    const std::array<std::optional<std::string>, 3>& Dimensions() const { return _dimensions; }
    int InitializeCalls() const { return _initializeCalls; }
    bool HasFile() const { return static_cast<bool>(_file); }

private:
    void SetDimension(int aSlot, std::string_view aValue);
    void Tick();

    std::unique_ptr<Platform::AnalyticsEventFile> _file;
    std::vector<std::string> _sink;
    std::array<std::optional<std::string>, 3> _dimensions;
    int _initializeCalls = 0;

    ITrackingAuthorizationListener* _listener = nullptr; // waiting for its answer
    std::int64_t _requestFrame = 0;
    TrackingAuthorization _answer = TrackingAuthorization::Authorized;

    RemoteMap _remote;
    bool _remoteReady = false;
    bool _fetchPending = false;
    std::int64_t _subscribedFrame = -1; // the frame a subscriber was first seen in
    Platform::Event<> _updated;

    Platform::PlayerLoop::HookId _hook = 0;
};

} // namespace Zumbrat
