/*
 * Hands the preset, agent and state types to the platform's type registry in one call, which gives
 * start-up code a single entry point.
 */
#include "Libraries/Hivekit/Fsm/FsmTypes.h"

#include "Libraries/Hivekit/Fsm/KivFsmAgent.h"
#include "Libraries/Hivekit/Fsm/KivFsmPreset.h"
#include "Libraries/Hivekit/Fsm/KivFsmState.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Hivekit::Fsm {

void RegisterFsmTypes() {
    Platform::TypeRegistry::Register<KivFsmPreset>();
    Platform::TypeRegistry::Register<KivFsmAgent>();
    Platform::TypeRegistry::Register<KivFsmState>();
}

} // namespace Hivekit::Fsm
