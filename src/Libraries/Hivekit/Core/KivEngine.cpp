#include "Libraries/Hivekit/Core/KivEngine.h"

#include "Platform/Core/Context.h"

#include <utility>

namespace Hivekit::Core {
// A destructor that reaches for the facade while the context ends gets a fresh state, which the
// context then drops as well.
KivEngineState& KivEngine::State() { return Platform::Context::Current().Get<KivEngineState>(); }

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
