#pragma once
// One phase of a system. Runs once per frame.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IExecuteSystem {
public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0;

protected:
    IExecuteSystem() = default;
    IExecuteSystem(const IExecuteSystem&) = default;
    IExecuteSystem& operator=(const IExecuteSystem&) = default;
};

} // namespace Hivekit::Core
