#pragma once
// Watches a scenario's walks: told of every step a scenario is about to call, with the phase
// and the system. Tools and tests use it to see the order of a frame; systems never note their
// own runs. A scenario without an observer pays one pointer test per step.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Hivekit::Core {

class KivBaseScenario;

enum class KivPhase { Initialize, Deinitialize, Execute, ExecuteFixed, ExecuteLate, Cleanup, Disable, Enable, Reset };

class IWalkObserver {
public:
    virtual ~IWalkObserver() = default;
    // Called just before aScenario calls aSystem's step of aPhase.
    virtual void OnStep(const KivBaseScenario& aScenario, KivPhase aPhase, const ISystem& aSystem) = 0;

protected:
    IWalkObserver() = default;
    IWalkObserver(const IWalkObserver&) = default;
    IWalkObserver& operator=(const IWalkObserver&) = default;
};

} // namespace Hivekit::Core
