#pragma once
// The scene component that sets up injection before any other game code runs. When its object
// is created (its Awake), it makes the container, installs it as the global injector and calls
// Configure, where the application registers its singletons.
//
// Its creation hook must precede the creation hook of every component that injects itself on
// creation. Inside a creation batch (how scenes are built) that is guaranteed by its execution
// order, which sorts before every other behaviour's.
#include "Libraries/Hivekit/Inject/IInjectContainer.h"
#include "Platform/Scene/Behaviour.h"

#include <limits>

namespace Hivekit::Inject {

class KivAbstractBootstrapper : public Platform::Behaviour {
public:
    static constexpr int kExecutionOrder = std::numeric_limits<int>::min();

    int ExecutionOrder() const final { return kExecutionOrder; }
    void Awake() final;

protected:
    // Called once, on creation of the bootstrapper's object.
    virtual void Configure(IInjectContainer& aContainer) = 0;
};

} // namespace Hivekit::Inject
