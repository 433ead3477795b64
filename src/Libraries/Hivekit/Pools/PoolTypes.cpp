#include "Libraries/Hivekit/Pools/PoolTypes.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Pools/KivPoolLoader.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Hivekit::Pools {

void RegisterPoolTypes() {
    Platform::TypeRegistry::Register<KivPoolPreset>();
    Platform::TypeRegistry::Register<KivPoolable>();
    Platform::TypeRegistry::Register<KivPoolLoader>();
    // Pooled templates are entities; registering twice is a no-op if the core registers it too.
    Platform::TypeRegistry::Register<Core::KivEntity>();
}

} // namespace Hivekit::Pools
