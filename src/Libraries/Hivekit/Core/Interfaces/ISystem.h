#pragma once
// What every system implements. A scenario calls AddedToEngine when the system joins it and
// RemovedFromEngine when it leaves; scenarios build their own systems in AddedToEngine.
// The phases a system takes part in come from the separate phase interfaces (IExecuteSystem, ...).
#include <memory>

namespace Hivekit::Core {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void AddedToEngine() = 0;
    virtual void RemovedFromEngine() = 0;

protected:
    ISystem() = default;
    ISystem(const ISystem&) = default;
    ISystem& operator=(const ISystem&) = default;
};

// Scenarios own their systems; a walk holds an extra reference while it calls one, so a system
// may remove itself (or its scenario) from inside its own step.
using SystemPtr = std::shared_ptr<ISystem>;

} // namespace Hivekit::Core
