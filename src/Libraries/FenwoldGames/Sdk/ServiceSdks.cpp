/*
 * Keeps one analytics SDK and one social SDK in the current context and hands them out by
 * reference. A getter called on an empty slot fills it with a local SDK first, so a caller never
 * meets a null. Install replaces the slots, and InstallLocal builds a pair over a data folder and
 * ends in Install, so the SDKs belong in place before anyone takes a reference.
 */
#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"

#include "Libraries/FenwoldGames/Sdk/LocalAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Sdk/LocalSocialSdk.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Analytics/AnalyticsEventFile.h"
#include "Platform/Core/Context.h"

#include <system_error>
#include <utility>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[ServiceSdks]";

struct ServiceSdksState {
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<ISocialSdk> social;
    bool isIos = false;
};

ServiceSdksState& State() { return Platform::Context::Current().Get<ServiceSdksState>(); }

} // namespace

IAnalyticsSdk& ServiceSdks::Analytics() {
    ServiceSdksState& state = State();
    if (!state.analytics) state.analytics = std::make_shared<LocalAnalyticsSdk>();
    return *state.analytics;
}

std::shared_ptr<IAnalyticsSdk> ServiceSdks::AnalyticsShared() {
    // Called for its effect: it fills an empty slot, so the pointer returned below is never null.
    Analytics();
    return State().analytics;
}

ISocialSdk& ServiceSdks::Social() {
    ServiceSdksState& state = State();
    if (!state.social) state.social = std::make_shared<LocalSocialSdk>();
    return *state.social;
}

void ServiceSdks::Install(std::shared_ptr<IAnalyticsSdk> aAnalytics, std::shared_ptr<ISocialSdk> aSocial) {
    ServiceSdksState& state = State();
    if (aAnalytics) state.analytics = std::move(aAnalytics);
    if (aSocial) state.social = std::move(aSocial);
}

void ServiceSdks::InstallLocal(const std::filesystem::path& aDataDir) {
    std::error_code error;
    // With an error code, a file-system failure does not throw; the open below is tried all the
    // same.
    std::filesystem::create_directories(aDataDir, error);

    std::unique_ptr<Platform::AnalyticsEventFile> file;
    auto opened = Platform::AnalyticsEventFile::Open(aDataDir / Platform::AnalyticsEventFile::kFileName);
    if (opened) {
        file = std::move(opened.value());
    } else {
        A::Error("Analytics events are kept in memory only: " + opened.error(), kSender);
    }
    auto analytics = std::make_shared<LocalAnalyticsSdk>(std::move(file));

    const std::filesystem::path remote = aDataDir / LocalAnalyticsSdk::kRemoteConfigFileName;
    // An error here reads as false, so a path that cannot be checked counts as absent.
    if (std::filesystem::exists(remote, error)) {
        auto values = LocalAnalyticsSdk::ReadRemoteConfig(remote);
        if (values) {
            // Handed over before Install, so the values are in place when others first reach this
            // SDK.
            analytics->FetchRemote(std::move(values.value()));
        } else {
            A::Error("No remote configuration: " + values.error(), kSender);
        }
    }
    Install(std::move(analytics), std::make_shared<LocalSocialSdk>());
}

bool ServiceSdks::IsIos() { return State().isIos; }
void ServiceSdks::SetIsIos(bool aIsIos) { State().isIos = aIsIos; }

} // namespace Zumbrat
