#pragma once
// An analytics adapter: one outside SDK behind the event service. It may also be an ITracker,
// an ICurrencyTracker or an IUserProperty.
#include "Libraries/FenwoldGames/Stats/Interfaces/AdapterId.h"

#include <cstdint>
#include <string>

namespace Zumbrat {

class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual AdapterId Id() const = 0;
    virtual bool IsReady() const = 0;
    virtual std::int64_t SessionId() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

} // namespace Zumbrat
