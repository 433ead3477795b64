/*
 * Fills the two registries that loading by name depends on: the static property registry, which
 * text can read from, and the type registry, which scenes and data files use. RegisterGameTypes is
 * the one entry point. It publishes two static strings, runs the group functions of the level,
 * pool, audio, render, feedback, UI and kit layers, and then registers the camera, configuration,
 * module and state types, mostly one by one. It keeps no state of its own; what it adds lives in
 * the registries.
 */
#include "Scripts/Core/GameTypes.h"

#include "Libraries/Essentials/VCam/Scripts/ComposerAim.h"
#include "Libraries/Essentials/VCam/Scripts/CustomBlends.h"
#include "Libraries/Essentials/VCam/Scripts/HardLockTracker.h"
#include "Libraries/Essentials/VCam/Scripts/HardLookAtAim.h"
#include "Libraries/Essentials/VCam/Scripts/SameAsTargetAim.h"
#include "Libraries/Essentials/VCam/Scripts/StaticAngleAim.h"
#include "Libraries/Essentials/VCam/Scripts/TransposerTracker.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/FenwoldGames/ServiceTypes.h"
#include "Libraries/Hivekit/Cameras/KivCameraShake.h"
#include "Libraries/Hivekit/Extensions/StaticPropertyRegistry.h"
#include "Libraries/Hivekit/Pools/PoolTypes.h"
#include "Platform/Audio/AudioTypes.h"
#include "Platform/Render/Camera.h"
#include "Platform/Serialization/TypeRegistry.h"
#include "Platform/UI/UiTypes.h"
#include "Scripts/Components/CameraTarget.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/RemoteConfig/DecisionA.h"
#include "Scripts/RemoteConfig/DecisionB.h"
#include "Scripts/Configs/PlayerUpgradeConfig.h"
#include "Scripts/Configs/PriceConfig.h"
#include "Scripts/Core/BuildVersion.h"
#include "Scripts/Core/FeedbackTypes.h"
#include "Scripts/Core/KitTypes.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Core/LevelTypes.h"
#include "Scripts/Core/RenderTypes.h"
#include "Scripts/Core/Stubwerk.h"
#include "Scripts/Modules/ApplicationFocusModule.h"
#include "Scripts/Modules/CurrencyModule.h"
#include "Scripts/Modules/LocationModule.h"
#include "Scripts/Modules/ResourceDataBase.h"
#include "Scripts/Configs/Configuration.h"
#include "Scripts/Configs/NameData.h"
#include "Scripts/Configs/StageData.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/UI/UiTypes.h"

namespace Zumbrat {

// There is no guard flag here, so a second call walks through every registration again and relies
// on the registries to take a repeat without effect.
void RegisterGameTypes() {
    // The static values text may read by name (StringExtension::EvalAsProperty).
    Hivekit::Extensions::StaticPropertyRegistry::Register<std::string>(
        "Zumbrat.Stubwerk", "Name", [] { return std::string(Stubwerk::Name); });
    // The getter returns its own std::string by value, so a reader never holds a pointer into
    // Stubwerk.
    Hivekit::Extensions::StaticPropertyRegistry::Register<std::string>(
        "Zumbrat.Stubwerk", "Version", [] { return std::string(Stubwerk::Version); });
    // RegisterLevelContentTypes below calls this again, along with the pool, audio, feedback and
    // platform UI groups. Those groups therefore run twice within one call and must tolerate it.
    RegisterLevelTypes();
    Hivekit::Pools::RegisterPoolTypes();
    Platform::RegisterAudioTypes();
    // The shipped levels (creature, legs, props) and the render components the scenes name.
    RegisterLevelContentTypes();
    RegisterRenderTypes();
    RegisterFeedbackTypes();
    // The UI layer's components, which the screen templates name.
    Platform::UI::RegisterUiTypes();
    // StateManager is not part of this group, which is why it has a line of its own further down.
    RegisterKitTypes();

    using Platform::TypeRegistry;
    // The type is a template argument, so adding one takes its include at the top as well as a
    // line here.
    TypeRegistry::Register<Platform::Camera>();
    TypeRegistry::Register<Hivekit::Cameras::KivCameraShake>();
    TypeRegistry::Register<Essentials::VCam::VirtualCameraBrain>();
    TypeRegistry::Register<Essentials::VCam::VirtualCamera>();
    TypeRegistry::Register<Essentials::VCam::HardLockTracker>();
    TypeRegistry::Register<Essentials::VCam::TransposerTracker>();
    TypeRegistry::Register<Essentials::VCam::HardLookAtAim>();
    TypeRegistry::Register<Essentials::VCam::ComposerAim>();
    TypeRegistry::Register<Essentials::VCam::SameAsTargetAim>();
    TypeRegistry::Register<Essentials::VCam::StaticAngleAim>();
    TypeRegistry::Register<Essentials::VCam::CustomBlends>();
    TypeRegistry::Register<BuildVersion>();
    // This class and StageData live in the FenwoldGames namespace, so their names need the
    // qualifier that the Zumbrat types do without.
    TypeRegistry::Register<FenwoldGames::PlayerUpgradeConfig>();
    TypeRegistry::Register<Game>();
    TypeRegistry::Register<ApplicationFocusModule>();
    TypeRegistry::Register<CurrencyModule>();
    TypeRegistry::Register<LocationModule>();
    TypeRegistry::Register<NameData>();
    TypeRegistry::Register<Configuration>();
    TypeRegistry::Register<FenwoldGames::StageData>();
    TypeRegistry::Register<ResourceDataBase>();
    // Unqualified, this is the game's own UI group from Scripts/UI/UiTypes.h, not the Platform::UI
    // function of the same name called above; both are needed.
    RegisterUiTypes();
    TypeRegistry::Register<StateManager>();
    TypeRegistry::Register<SimpleCameraController>();
    TypeRegistry::Register<CameraTarget>();
    RegisterServiceTypes();
    TypeRegistry::Register<DecisionA>();
    TypeRegistry::Register<DecisionB>();
}

} // namespace Zumbrat
