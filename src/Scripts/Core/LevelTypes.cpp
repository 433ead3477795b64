#include "Scripts/Core/LevelTypes.h"

#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Configs/Location.h"
#include "Scripts/Core/LevelLoader.h"
#include "Scripts/Core/LevelManager.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

void RegisterLevelTypes() {
    Platform::TypeRegistry::Register<Location>();
    Platform::TypeRegistry::Register<LevelsPreset>();
    Platform::TypeRegistry::Register<LevelLoader>();
    Platform::TypeRegistry::Register<LevelManager>();
    // Every level scene is made of entities under its container; registering again is a no-op.
    Platform::TypeRegistry::Register<Hivekit::Core::KivEntity>();
}

} // namespace Zumbrat
