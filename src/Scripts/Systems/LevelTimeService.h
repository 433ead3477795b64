#pragma once
// Counts the level time down; does nothing until play can start.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/Systems/SystemRunLog.h"

namespace Zumbrat {

class LevelTimeService final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { SystemRunLog::Note("LevelTimeService"); }
};

} // namespace Zumbrat
