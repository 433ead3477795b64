#pragma once
// Returns finished one-shot effects to their pool; does nothing until effects are played.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/Systems/SystemRunLog.h"

namespace Zumbrat {

class InstantEffectSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { SystemRunLog::Note("InstantEffectSystem"); }
};

} // namespace Zumbrat
