/*
 * Makes the kit components, configuration assets and developer tools known to the type registry,
 * so that data can refer to them by name. RegisterKitTypes works through them in blocks: health
 * and damage, items, configuration, tools and post-processing, legacy scripts, state machines. The
 * framework's state machine types come from their own group function. Nothing is created and no
 * state is kept here.
 */
#include "Scripts/Core/KitTypes.h"

#include "Libraries/Hivekit/Fsm/FsmTypes.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Scripts/Components/Health/DamageRay.h"
#include "Scripts/Components/Health/DeathVfx.h"
#include "Scripts/Components/Health/Destroyable.h"
#include "Scripts/Components/Health/Health.h"
#include "Scripts/Components/Health/HealthOverItemDrop.h"
#include "Scripts/Components/Health/HealthRecovery.h"
#include "Scripts/Components/Legacy/BezierCurveCalculator.h"
#include "Scripts/Components/Legacy/Blobrin.h"
#include "Scripts/Components/Legacy/DrawLineRenderer.h"
#include "Scripts/Components/Legacy/LineUpdater.h"
#include "Scripts/Components/Legacy/ScaleAroundPoint.h"
#include "Scripts/Components/Legacy/Tentacle.h"
#include "Scripts/Components/Legacy/TestMove.h"
#include "Scripts/Components/PickItems/Inventory.h"
#include "Scripts/Components/PickItems/PickItem.h"
#include "Scripts/Components/PickItems/PickVfxAction.h"
#include "Scripts/Components/PickItems/WorthAction.h"
#include "Scripts/Configs/CharacterID.h"
#include "Scripts/Configs/MiniMapConfig.h"
#include "Scripts/Configs/ResourceDescription.h"
#include "Scripts/Configs/UpgradeValue.h"
#include "Scripts/PostProcessing/CustomPostProcessing.h"
#include "Scripts/SimpleStateMachine/SimpleFSM.h"
#include "Scripts/SimpleStateMachine/SimpleID.h"
#include "Scripts/SimpleStateMachine/SimpleState.h"
#include "Scripts/Tools/Navigation.h"
#include "Scripts/Tools/NumberTest.h"
#include "Scripts/Tools/SaveDataChanger.h"
#include "Scripts/Tools/VisualBox.h"

namespace Zumbrat {

void RegisterKitTypes() {
    using Platform::TypeRegistry;
    // Scenes and templates refer to these types by name, so a search of the C++ code alone does
    // not show whether a line can go.
    TypeRegistry::Register<CharacterID>();
    TypeRegistry::Register<Health>();
    // Damage, and TagTrigger further down, have no include named after them. Their declarations
    // arrive through the other headers, so dropping an include that looks unused can break these
    // lines.
    TypeRegistry::Register<Damage>();
    TypeRegistry::Register<Destroyable>();
    TypeRegistry::Register<HealthRecovery>();
    TypeRegistry::Register<DeathVfx>();
    TypeRegistry::Register<HealthOverItemDrop>();
    TypeRegistry::Register<TagTrigger>();
    TypeRegistry::Register<DamageRay>();

    TypeRegistry::Register<ResourceDescription>();
    TypeRegistry::Register<Inventory>();
    TypeRegistry::Register<PickItem>();
    TypeRegistry::Register<PickVfxAction>();
    TypeRegistry::Register<WorthAction>();

    TypeRegistry::Register<MiniMapConfig>();
    TypeRegistry::Register<UpgradeValue>();

    TypeRegistry::Register<VisualBox>();
    TypeRegistry::Register<Navigation>();
    TypeRegistry::Register<NumberTest>();
    TypeRegistry::Register<SaveDataChanger>();
    TypeRegistry::Register<CustomPostProcessing>();

    TypeRegistry::Register<Blobrin>();
    TypeRegistry::Register<Tentacle>();
    TypeRegistry::Register<DrawLineRenderer>();
    TypeRegistry::Register<BezierCurveCalculator>();
    TypeRegistry::Register<ScaleAroundPoint>();
    TypeRegistry::Register<TestMove>();
    // The only type registered here that needs the FenwoldGames qualifier; the others are found
    // from inside Zumbrat.
    TypeRegistry::Register<FenwoldGames::LineUpdater>();

    // The state machines: the framework's preset-driven agent and the game's simple one.
    Hivekit::Fsm::RegisterFsmTypes();
    // The simple machine has no group function of its own, so a new type for it needs a line here.
    TypeRegistry::Register<SimpleID>();
    TypeRegistry::Register<SimpleState>();
    TypeRegistry::Register<SimpleFSM>();
}

} // namespace Zumbrat
