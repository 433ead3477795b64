/*
 * Records analytics calls in memory, and in the event file when there is one, and delivers delayed
 * answers from a per-frame hook. RequestTrackingAuthorization and FetchRemote only store what is
 * wanted; Tick later calls the listener or raises the update. This keeps those callbacks out of
 * the call that asked for them.
 */
#include "Libraries/FenwoldGames/Sdk/LocalAnalyticsSdk.h"

#include "Platform/Core/Time.h"
#include "Platform/Serialization/Json.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace Zumbrat {

namespace {
// Frames between the first subscription and the update: the subscription is made at creation,
// the game's own handler joins at the start step of the frame after.
constexpr std::int64_t kUpdateAfterFrames = 2;
} // namespace

// All or nothing: {"a": "1", "b": 2} fails on b and returns no values, while an empty object
// succeeds with an empty map.
Platform::Result<LocalAnalyticsSdk::RemoteMap> LocalAnalyticsSdk::ReadRemoteConfig(const std::filesystem::path& aFile) {
    const std::string file = aFile.string();
    std::ifstream in(aFile, std::ios::binary);
    if (!in) return Platform::Fail(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    Platform::Result<Platform::Json> json = Platform::ReadJson(text.str(), file);
    if (!json) return Platform::Fail(json.error());
    const Platform::Json& root = json.value();
    if (!root.is_object()) return Platform::Fail(file + ": not a JSON object of text values");
    RemoteMap values;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string())
            return Platform::Fail(file + ": the value of \"" + key + "\" is not a text (" + Platform::DescribeJson(value) +
                                  ")");
        values[key] = value.get<std::string>();
    }
    return values;
}

LocalAnalyticsSdk::LocalAnalyticsSdk(std::unique_ptr<Platform::AnalyticsEventFile> aFile) : _file(std::move(aFile)) {
    // The hook captures this object's address, so the destructor must remove it and the object
    // cannot be copied.
    _hook = Platform::PlayerLoop::AddHook(Platform::LoopPhase::BeforeUpdate, [this] { Tick(); });
}

LocalAnalyticsSdk::~LocalAnalyticsSdk() { Platform::PlayerLoop::RemoveHook(_hook); }

void LocalAnalyticsSdk::RequestTrackingAuthorization(ITrackingAuthorizationListener& aListener) {
    _listener = &aListener;
    _requestFrame = Platform::Time::frameCount();
}

void LocalAnalyticsSdk::NewDesignEvent(std::string_view aEventId) {
    _sink.emplace_back(aEventId);
    if (_file) _file->AppendDesignEvent(aEventId);
}

void LocalAnalyticsSdk::SetDimension(int aSlot, std::string_view aValue) {
    // Slots count from 1 and the array from 0, so slot 3 is stored at index 2; aSlot must be 1 to
    // 3.
    _dimensions[static_cast<std::size_t>(aSlot - 1)] = std::string(aValue);
    if (_file) _file->SetCustomDimension(aSlot, aValue);
}

std::optional<std::string> LocalAnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view aKey,
                                                                            std::optional<std::string> aDefault) const {
    if (const auto found = _remote.find(aKey); found != _remote.end()) return found->second;
    return aDefault;
}

std::string LocalAnalyticsSdk::GetRemoteConfigsContentAsString() const {
    Platform::Json content = Platform::Json::object();
    for (const auto& [key, value] : _remote) content[key] = value;
    return content.dump();
}

void LocalAnalyticsSdk::FetchRemote(RemoteMap aValues) {
    // The values can be read at once; only the ready flag and the update wait for Tick. A second
    // call before then replaces them and still gives one update.
    _remote = std::move(aValues);
    _fetchPending = true;
}

void LocalAnalyticsSdk::Tick() {
    const std::int64_t frame = Platform::Time::frameCount();
    if (_listener && frame > _requestFrame) {
        // Taken out before the call, so each request gets one answer and the listener may ask
        // again from inside its callback.
        ITrackingAuthorizationListener* listener = std::exchange(_listener, nullptr);
        switch (_answer) {
        case TrackingAuthorization::NotDetermined: listener->GameAnalyticsATTListenerNotDetermined(); break;
        case TrackingAuthorization::Restricted: listener->GameAnalyticsATTListenerRestricted(); break;
        case TrackingAuthorization::Denied: listener->GameAnalyticsATTListenerDenied(); break;
        case TrackingAuthorization::Authorized: listener->GameAnalyticsATTListenerAuthorized(); break;
        }
    }
    if (!_fetchPending) return;
    // Noted once, while a fetch is pending. A subscriber first seen in frame 10 gets the update in
    // frame 12; a fetch made long after that is raised on the next tick.
    if (_subscribedFrame < 0) {
        if (_updated.Count() == 0) return;
        _subscribedFrame = frame;
    }
    if (frame - _subscribedFrame < kUpdateAfterFrames) return;
    // Both flags change before the raise, so handlers see the values as ready and may start
    // another fetch without losing it.
    _fetchPending = false;
    _remoteReady = true;
    _updated.Invoke();
}

} // namespace Zumbrat
