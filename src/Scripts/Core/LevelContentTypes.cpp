#include "Scripts/Core/LevelContentTypes.h"

#include "Scripts/Components/Env/MaterialTint.h"
#include "Scripts/Components/Env/PrimitiveLook.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/LineRendererController.h"
#include "Scripts/Components/Player/LineRendererScaler.h"
#include "Scripts/Components/Player/TrajectoryHelper.h"
#include "Scripts/Components/Player/WaveAnimation.h"
#include "Scripts/Core/CreatureTypes.h"
#include "Scripts/Core/LevelTypes.h"
#include "Scripts/Core/LivingLevelTypes.h"

#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Animation/AnimationTypes.h"
#include "Platform/Audio/AudioTypes.h"
#include "Libraries/Hivekit/Pools/PoolTypes.h"
#include "Scripts/Core/FeedbackTypes.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Platform/UI/UiTypes.h"

namespace Zumbrat {

void RegisterLevelContentTypes() {
    RegisterLevelTypes();
    // The creature, the level settings, the boss stage and the prop components.
    RegisterCreatureTypes();
    // The creature's sounds (registered entities with a pool member and an audio source) and
    // its growth's particle burst.
    RegisterFeedbackTypes();
    // Path movers and walkers, falling tables, spinners, shimmering props, triggers.
    RegisterLivingLevelTypes();
    Hivekit::Pools::RegisterPoolTypes();
    Platform::RegisterAudioTypes();
    // The boss's animator with its clips and state graph.
    Platform::RegisterAnimationTypes();
    // The creature's ground marks are world-space canvases.
    Platform::UI::RegisterUiTypes();

    using Platform::TypeRegistry;
    // What the level objects are built from. Colliders keep their unit shapes and are sized by
    // their object's scale, so they need no fields of their own.
    TypeRegistry::Register<Platform::BoxCollider>();
    TypeRegistry::Register<Platform::SphereCollider>();
    TypeRegistry::Register<Platform::CapsuleCollider>();
    TypeRegistry::Register<Platform::CharacterController>();
    TypeRegistry::Register<Platform::Rigidbody>();
    TypeRegistry::Register<Platform::Light>();
    TypeRegistry::Register<Platform::MeshFilter>();
    TypeRegistry::Register<Platform::MeshRenderer>();
    // The boss stage's template of the fired props' trails.
    TypeRegistry::Register<Platform::TrailRenderer>();
    TypeRegistry::Register<Platform::LineRenderer>();
    TypeRegistry::Register<Platform::ParticleSystem>();
    TypeRegistry::Register<PrimitiveLook>();
    TypeRegistry::Register<MaterialTint>();

    // The pieces of the creature's legs (each leg's Foot comes with the creature types).
    TypeRegistry::Register<CubicBezierCurve>();
    TypeRegistry::Register<TrajectoryHelper>();
    TypeRegistry::Register<FenwoldGames::WaveAnimation>();
    TypeRegistry::Register<LineRendererController>();
    TypeRegistry::Register<LineRendererScaler>();
}

} // namespace Zumbrat
