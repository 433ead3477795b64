#pragma once
// One phase of a system. Runs when the owning scenario is reset.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IResetSystem {
public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0;

protected:
    IResetSystem() = default;
    IResetSystem(const IResetSystem&) = default;
    IResetSystem& operator=(const IResetSystem&) = default;
};

} // namespace Hivekit::Core
