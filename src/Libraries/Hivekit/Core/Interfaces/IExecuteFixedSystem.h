#pragma once
// One phase of a system. Runs once per fixed physics step.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IExecuteFixedSystem {
public:
    virtual ~IExecuteFixedSystem() = default;
    virtual void ExecuteFixed() = 0;

protected:
    IExecuteFixedSystem() = default;
    IExecuteFixedSystem(const IExecuteFixedSystem&) = default;
    IExecuteFixedSystem& operator=(const IExecuteFixedSystem&) = default;
};

} // namespace Hivekit::Core
