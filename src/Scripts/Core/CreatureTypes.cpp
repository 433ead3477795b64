/*
 * Hands the component and settings types of the creature, the levels and the level props to one
 * process-wide registry, one template call per type. The calls pass no data to each other; their
 * result is the set of types the registry knows afterwards. The function has to run before the
 * first scene or template naming one of these types is read. A new type needs both its include
 * above and its own Register line below.
 */
#include "Scripts/Core/CreatureTypes.h"

#include "Scripts/Components/Boss/AnimationInvocker.h"
#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/Boss/BossAnimator.h"
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/Common/LookAtComponent.h"
#include "Scripts/Components/Common/SaveLoad.h"
#include "Scripts/Components/Common/UiBridge.h"
#include "Scripts/Components/Env/FallingTable.h"
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MoverByPath.h"
#include "Scripts/Components/Path/PathMover.h"
#include "Scripts/Components/PickItems/Collector.h"
#include "Scripts/Components/PickItems/GroundImage.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Foot.h"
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

#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

// The type is passed only as a template argument, with no name text or instance beside it, so each
// line depends on the header that defines its type.
void RegisterCreatureTypes() {
    using Platform::TypeRegistry;
    // The creature.
    TypeRegistry::Register<Player>();
    TypeRegistry::Register<InputData>();
    TypeRegistry::Register<UserInput>();
    TypeRegistry::Register<MovingComponent>();
    TypeRegistry::Register<FootsController>();
    TypeRegistry::Register<Foot>();
    TypeRegistry::Register<ScaleComponent>();
    TypeRegistry::Register<ScaleAroundPointJobSystem>();
    TypeRegistry::Register<GradeComponent>();
    TypeRegistry::Register<ShootComponent>();
    TypeRegistry::Register<ModelScaler>();
    TypeRegistry::Register<PickItemCollector>();
    TypeRegistry::Register<Collector>();
    TypeRegistry::Register<QuadraticBezierCurve>();
    TypeRegistry::Register<GroundImage>();
    // The level.
    TypeRegistry::Register<LevelComponent>();
    // Only the asset type is listed. Its ExperienceData rows are held by value in the
    // ExperienceDatas vector and described by their own kFields, so they have no line here.
    TypeRegistry::Register<LevelExperienceConfig>();
    TypeRegistry::Register<PriceConfig>();
    TypeRegistry::Register<BossStage>();
    TypeRegistry::Register<Boss>();
    TypeRegistry::Register<BossAnimator>();
    TypeRegistry::Register<AnimationInvocker>();
    TypeRegistry::Register<LookAtComponent>();
    TypeRegistry::Register<SaveLoad>();
    TypeRegistry::Register<UiBridge>();
    // Level props.
    TypeRegistry::Register<Pickable>();
    TypeRegistry::Register<MovePath>();
    // PathMover and MoverByPath are two separate types with their own headers, and one
    // registration does not stand in for the other.
    TypeRegistry::Register<PathMover>();
    TypeRegistry::Register<MoverByPath>();
    TypeRegistry::Register<FallingTable>();
}

} // namespace Zumbrat
