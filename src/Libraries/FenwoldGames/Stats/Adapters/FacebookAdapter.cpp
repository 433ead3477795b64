/*
 * Bridges the social SDK's start to a ready flag that the event service polls. Initialize passes
 * two callbacks to the SDK: the first logs the SDK's state and sets the flag, the second only logs
 * whether the game is shown. The flag is never cleared again.
 */
#include "Libraries/FenwoldGames/Stats/Adapters/FacebookAdapter.h"

#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Random/Random.h"
#include "Platform/Text/Format.h"

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[FacebookAdapter]";
}

std::int64_t FacebookAdapter::SessionId() const { return Platform::Random::Range(1000, 9999); }

void FacebookAdapter::Initialize() {
    // The callbacks may run frames later; with a weak pointer they do nothing once the adapter is
    // gone, and they do not keep it alive.
    const std::weak_ptr<FacebookAdapter> self = weak_from_this();
    ServiceSdks::Social().Init(
        [self] {
            if (const auto adapter = self.lock()) adapter->InitCompleteHandler();
        },
        [self](bool aIsGameShown) {
            if (const auto adapter = self.lock()) adapter->HideGameHandler(aIsGameShown);
        });
}

void FacebookAdapter::InitCompleteHandler() {
    const ISocialSdk& sdk = ServiceSdks::Social();
    A::Verbose(Platform::Format("IsLoggedIn='{0}' IsInitialized='{1}', AppID='{2}'", sdk.IsLoggedIn(), sdk.IsInitialized(),
                                sdk.AppId()),
               kSender);
    // Ready whatever the SDK says: a failed start must not hold the events back for good.
    _isReady = true;
}

void FacebookAdapter::HideGameHandler(bool aIsGameShown) {
    A::Verbose(Platform::Format("Success HideGameHandler, isGameShown: {0}", aIsGameShown), kSender);
}

} // namespace Zumbrat
