#pragma once
// The SDKs the service library talks to, chosen at start-up and kept in the current context.
// Until something is installed, local SDKs without a file and without remote values stand in
// (events are kept in memory, remote configuration is never ready), so tests and tools need no
// set-up. `main` installs the local SDKs over the data folder (InstallLocal). Tests install
// their own instances to reach the controls.
#include "Libraries/FenwoldGames/Sdk/IAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Sdk/ISocialSdk.h"

#include <filesystem>
#include <memory>

namespace Zumbrat {

class ServiceSdks {
public:
    ServiceSdks() = delete;

    static IAnalyticsSdk& Analytics();
    static ISocialSdk& Social();
    // The same analytics SDK, for holders that must reach it again later (to unsubscribe).
    static std::shared_ptr<IAnalyticsSdk> AnalyticsShared();

    // Either may be null: that SDK keeps what it had.
    static void Install(std::shared_ptr<IAnalyticsSdk> aAnalytics, std::shared_ptr<ISocialSdk> aSocial);

    // The local SDKs over aDataDir: events to its analytics file, remote values from its
    // remote_config.json when that is present. A file that cannot be used is logged as an
    // error and left out (events then stay in memory; no remote values).
    static void InstallLocal(const std::filesystem::path& aDataDir);

    // Whether the game runs on iOS, where tracking must be authorised first. Never in this
    // build's own runs; tests set it to walk that path.
    static bool IsIos();
    static void SetIsIos(bool aIsIos);
};

} // namespace Zumbrat
