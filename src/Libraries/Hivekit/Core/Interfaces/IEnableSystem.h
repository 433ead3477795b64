#pragma once
// One phase of a system. Runs when the owning scenario is enabled.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IEnableSystem {
public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0;

protected:
    IEnableSystem() = default;
    IEnableSystem(const IEnableSystem&) = default;
    IEnableSystem& operator=(const IEnableSystem&) = default;
};

} // namespace Hivekit::Core
