#pragma once
// One phase of a system. Runs when the owning scenario is disabled.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IDisableSystem {
public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0;

protected:
    IDisableSystem() = default;
    IDisableSystem(const IDisableSystem&) = default;
    IDisableSystem& operator=(const IDisableSystem&) = default;
};

} // namespace Hivekit::Core
