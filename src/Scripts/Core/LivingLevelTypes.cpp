/*
 * Fills the serialization registry with the classes behind a level's moving and scripted props,
 * one template call per class, so data files can name them; a new prop class needs its header
 * included here and its own line in the function.
 */
#include "Scripts/Core/LivingLevelTypes.h"

#include "Scripts/Components/Env/ColliderFlags.h"
#include "Scripts/Components/Env/EnvironmentScale.h"
#include "Scripts/Components/Env/FallingTable.h"
#include "Scripts/Components/Env/RotateTransform.h"
#include "Scripts/Components/Env/ShaderPropertyTween.h"
#include "Scripts/Components/Env/SkinChanger.h"
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Components/Path/MoverByPath.h"
#include "Scripts/Components/Path/MovingPath.h"
#include "Scripts/Components/Path/PathMover.h"
#include "Scripts/Triggers/ActionList.h"
#include "Scripts/Triggers/EntityActivatorAction.h"
#include "Scripts/Triggers/InteractiveBehaviour.h"
#include "Scripts/Triggers/TriggerBehaviour.h"

#include "Platform/Serialization/TypeRegistry.h"

namespace Zumbrat {

// Needs no guard flag against a second call, because registering a type again is a no-op.
void RegisterLivingLevelTypes() {
    using Platform::TypeRegistry;
    TypeRegistry::Register<ColliderFlags>();
    // MovePath, PathMover, MovingPath and MoverByPath are four separate classes despite their
    // similar names, so none of these lines is a duplicate to drop.
    TypeRegistry::Register<MovePath>();
    TypeRegistry::Register<PathMover>();
    TypeRegistry::Register<MovingPath>();
    TypeRegistry::Register<MoverByPath>();
    TypeRegistry::Register<FallingTable>();
    TypeRegistry::Register<RotateTransform>();
    TypeRegistry::Register<ShaderPropertyTween>();
    TypeRegistry::Register<SkinChanger>();
    TypeRegistry::Register<EnvironmentScale>();
    TypeRegistry::Register<InteractiveBehaviour>();
    TypeRegistry::Register<TriggerBehaviour>();
    TypeRegistry::Register<ActionList>();
    TypeRegistry::Register<EntityActivatorAction>();
}

} // namespace Zumbrat
