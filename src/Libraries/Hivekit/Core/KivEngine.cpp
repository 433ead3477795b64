#include "Libraries/Hivekit/Core/KivEngine.h"

#include "Platform/Core/StaticState.h"

#include <utility>

namespace Hivekit::Core {
namespace {

std::unique_ptr<KivEngineState>& Slot() {
    static std::unique_ptr<KivEngineState> state;
    return state;
}

void ResetState() {
    // Destroy the old state outside the slot: a destructor that reaches for the facade then
    // gets a fresh state instead of a half-destroyed one, and that is dropped as well.
    { auto old = std::move(Slot()); }
    Slot().reset();
}

} // namespace

KivEngineState& KivEngine::State() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<KivEngineState>();
        Platform::RegisterStaticReset("Hivekit::Core::KivEngine", &ResetState);
    }
    return *slot;
}

KivScenario& KivEngine::Scenario() { return *State().scenario; }
std::shared_ptr<KivScenario> KivEngine::Root() { return State().scenario; }

SystemPtr KivEngine::Add(SystemPtr aSystem, int aPriority) { return Root()->Add(std::move(aSystem), aPriority); }
SystemPtr KivEngine::Remove(SystemPtr aSystem) { return Root()->Remove(std::move(aSystem)); }

void KivEngine::Initialize() { Root()->Initialize(); }
void KivEngine::Deinitialize() { Root()->Deinitialize(); }
void KivEngine::Execute() { Root()->Execute(); }
void KivEngine::ExecuteFixed() { Root()->ExecuteFixed(); }
void KivEngine::ExecuteLate() { Root()->ExecuteLate(); }
void KivEngine::Cleanup() { Root()->Cleanup(); }
void KivEngine::Disable() { Root()->Disable(); }
void KivEngine::Enable() { Root()->Enable(); }
void KivEngine::Reset() { Root()->Reset(); }

} // namespace Hivekit::Core
