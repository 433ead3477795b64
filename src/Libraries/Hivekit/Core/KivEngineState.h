#pragma once
// Everything KivEngine owns for the whole run, made together on first use and replaced only by
// the static reset used between tests. The entity list and the family table join the root
// scenario here, so one reset drops all of it at once.
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <memory>

namespace Hivekit::Core {

struct KivEngineState {
    // The root scenario "Systems". Never added to anything, so its AddedToEngine never runs.
    std::shared_ptr<KivScenario> scenario = std::make_shared<KivScenario>("Systems");
};

} // namespace Hivekit::Core
