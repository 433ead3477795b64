#pragma once
// Counts the level time down; does nothing until play can start. Its events are the ones the
// systems subscribe to, so the wiring is in place before the countdown is.
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Platform/Events/Event.h"

namespace Zumbrat {

class LevelTimeService final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    // Raised after the time-up state was entered; the input and the prop search stop on it.
    Platform::Event<> OnTimeComplete;
    // Raised after bonus time was granted; the input and the prop search start again on it.
    Platform::Event<> OnBonusTimeAdded;

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

} // namespace Zumbrat
