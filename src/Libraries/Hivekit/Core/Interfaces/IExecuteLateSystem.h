#pragma once
// One phase of a system. Runs once per frame after the frame step.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IExecuteLateSystem {
public:
    virtual ~IExecuteLateSystem() = default;
    virtual void ExecuteLate() = 0;

protected:
    IExecuteLateSystem() = default;
    IExecuteLateSystem(const IExecuteLateSystem&) = default;
    IExecuteLateSystem& operator=(const IExecuteLateSystem&) = default;
};

} // namespace Hivekit::Core
