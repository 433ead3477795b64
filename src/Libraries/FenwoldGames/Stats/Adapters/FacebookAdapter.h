#pragma once
// Starts the social SDK and is ready once the SDK reports its start as complete, whether or not
// the SDK says it is initialised: the event service waits for it before anything is sent. It
// receives no events.
#include "Libraries/FenwoldGames/Stats/Interfaces/IAdapter.h"

#include <memory>

namespace Zumbrat {

class FacebookAdapter final : public IAdapter, public std::enable_shared_from_this<FacebookAdapter> {
public:
    AdapterId Id() const override { return AdapterId::Facebook; }
    bool IsReady() const override { return _isReady; }
    // A new random number from 1000 to 9998 on every read.
    std::int64_t SessionId() const override;
    std::string DeviceId() const override { return "<Undefined>"; }
    // Needs the adapter to be owned by a shared_ptr: the SDK's callbacks hold it weakly.
    void Initialize() override;

    void InitCompleteHandler();
    void HideGameHandler(bool aIsGameShown);

private:
    bool _isReady = false;
};

} // namespace Zumbrat
