#pragma once
// Everything KivEngine owns for the whole run, made together on first use in a context and
// dropped with it. The entity list and the family table join the root scenario here, so the
// context's end drops all of it at once.
#include "Libraries/Hivekit/Core/Interfaces/IFamily.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivScenario.h"
#include "Platform/Core/Ref.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Hivekit::Core {

struct KivEngineState {
    // The root scenario "Systems". Never added to anything, so its AddedToEngine never runs.
    std::shared_ptr<KivScenario> scenario = std::make_shared<KivScenario>("Systems");
    // The entities added, in order of adding; an entity added twice is listed twice.
    std::vector<Platform::Ref<KivEntity>> _entities;
    // One family per node class, in order of creation (the order they are told of changes).
    std::vector<std::pair<std::type_index, std::shared_ptr<IFamily<>>>> _families;
};

} // namespace Hivekit::Core
