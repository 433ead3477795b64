#pragma once
// One phase of a system. Runs when a level is about to be unloaded, before its entities leave.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IDeinitializeSystem {
public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0;

protected:
    IDeinitializeSystem() = default;
    IDeinitializeSystem(const IDeinitializeSystem&) = default;
    IDeinitializeSystem& operator=(const IDeinitializeSystem&) = default;
};

} // namespace Hivekit::Core
