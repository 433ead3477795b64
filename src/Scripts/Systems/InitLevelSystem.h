#pragma once
// Sets up a level's props at the start of play; does nothing until levels have props.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

namespace Zumbrat {

class InitLevelSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Zumbrat
