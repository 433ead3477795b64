#pragma once
// Grows the creature by size levels; does nothing until the creature can grow.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Zumbrat {

class ScalePlayerSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Zumbrat
