#pragma once
// Returns finished one-shot sounds to their pool; does nothing until sounds are played.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/Systems/SystemRunLog.h"

namespace Zumbrat {

class InstantSoundSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { SystemRunLog::Note("InstantSoundSystem"); }
};

} // namespace Zumbrat
