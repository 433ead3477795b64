#pragma once
// The scenario that game code derives from (Gameplay, Services, Menu, the framework's own
// delayed-call and task-manager scenarios). It only names the base scenario.
#include "Libraries/Hivekit/Core/KivBaseScenario.h"

#include <string>
#include <utility>

namespace Hivekit::Core {

class KivScenario : public KivBaseScenario {
public:
    explicit KivScenario(std::string aName) : KivBaseScenario(std::move(aName)) {}
};

} // namespace Hivekit::Core
