#include "Scripts/Core/LevelContentTypes.h"

#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/Env/PrimitiveLook.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/GradeComponent.h"
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/ModelScaler.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"
#include "Scripts/Components/Player/ScaleComponent.h"
#include "Scripts/Components/Player/ShootComponent.h"
#include "Scripts/Components/Player/UserInput.h"
#include "Scripts/Configs/LevelExperienceConfig.h"
#include "Scripts/Configs/PriceConfig.h"
#include "Scripts/Core/LevelTypes.h"

#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

void RegisterLevelContentTypes() {
    RegisterLevelTypes();

    using Platform::TypeRegistry;
    // What the level objects are built from. Colliders keep their unit shapes and are sized by
    // their object's scale, so they need no fields of their own.
    TypeRegistry::Register<Platform::BoxCollider>();
    TypeRegistry::Register<Platform::SphereCollider>();
    TypeRegistry::Register<Platform::CapsuleCollider>();
    TypeRegistry::Register<Platform::CharacterController>();
    TypeRegistry::Register<Platform::Rigidbody>();
    TypeRegistry::Register<Platform::MeshFilter>();
    TypeRegistry::Register<Platform::MeshRenderer>();
    TypeRegistry::Register<PrimitiveLook>();

    // The level's settings and their tables.
    TypeRegistry::Register<LevelComponent>();
    TypeRegistry::Register<LevelExperienceConfig>();
    TypeRegistry::Register<PriceConfig>();

    // The creature.
    TypeRegistry::Register<Player>();
    TypeRegistry::Register<InputData>();
    TypeRegistry::Register<UserInput>();
    TypeRegistry::Register<MovingComponent>();
    TypeRegistry::Register<PickItemCollector>();
    TypeRegistry::Register<ScaleComponent>();
    TypeRegistry::Register<ScaleAroundPointJobSystem>();
    TypeRegistry::Register<FootsController>();
    TypeRegistry::Register<GradeComponent>();
    TypeRegistry::Register<ShootComponent>();
    TypeRegistry::Register<ModelScaler>();

    // Props and the boss arena.
    TypeRegistry::Register<Pickable>();
    TypeRegistry::Register<BossStage>();
}

} // namespace Zumbrat
