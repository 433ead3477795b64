#pragma once
// One phase of a system. Runs after a level's entities have left the engine.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0;

protected:
    ICleanupSystem() = default;
    ICleanupSystem(const ICleanupSystem&) = default;
    ICleanupSystem& operator=(const ICleanupSystem&) = default;
};

} // namespace Hivekit::Core
