#pragma once
// The frame-rate monitor, ticked once per frame after the entity engine. Until the monitor's
// sampling exists it takes no samples, so the critical-rate event is raised only by whoever
// raises it by hand; the hard-calculation count is kept for the loaders that open one. The
// version text goes to the overlay view, which the game never creates, so it reads empty.
#include "Platform/Events/Event.h"

#include <string>

namespace Zumbrat {

class FpsMonitor {
public:
    FpsMonitor() = delete;

    // Raised with the average rate when it is at or below the critical rate.
    static Platform::Event<float>& EventCriticalFpsReached();

    static void Execute();
    static void BeginHardCalculations();
    // Never below 0.
    static void EndHardCalculations();
    static int HardCalculationsCount();

    static std::string Version();
    static void SetVersion(const std::string& aVersion);

};

} // namespace Zumbrat
