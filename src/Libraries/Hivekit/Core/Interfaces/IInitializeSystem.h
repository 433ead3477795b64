#pragma once
// One phase of a system. Runs when a level's entities have joined the engine.
// Phase interfaces are independent of ISystem: a scenario files an ISystem under every phase
// interface it also implements, once, when the system is added.

namespace Hivekit::Core {

class IInitializeSystem {
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0;

protected:
    IInitializeSystem() = default;
    IInitializeSystem(const IInitializeSystem&) = default;
    IInitializeSystem& operator=(const IInitializeSystem&) = default;
};

} // namespace Hivekit::Core
