#pragma once
// Game: the root script of the start scene. As the bootstrapper it registers the shared
// singletons when its object is created (Configure); at its start step it runs the start-up
// that ends in the lobby of the saved level; every frame it drives the entity engine.
//
// Start-up, once, at the start step (after every object of the scene has been created):
//   1. inject its own properties (UiRoot, LevelManager)
//   2. logger settings, the banner "<b>Stubwerk</b> v1.4.0" (verbose)
//   3. target frame rate 60
//   4. the frame-rate monitor's version text and the critical-rate handler
//   5. the remote-config update handler (first update only)
//   6. the Menu scenario (priority 1) with the seven screen controllers
//   7. the Services and Gameplay scenarios (priority 0); the save record loads here
//   8. the game states
//   9. the transition cover, already up
//  10. the save-version check
//  11. the pool loader, 10 entries per frame; when it completes:
//  12. load the saved level (a weighted random one past the last level), send LevelStart and
//      GameStarted; once the level has loaded:
//  13. enter the lobby 0.25 s later (scaled time)
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Libraries/Hivekit/Inject/KivAbstractBootstrapper.h"
#include "Platform/Core/Ref.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Core/VerbosityNames.h"

#include <string>
#include <tuple>

namespace Essentials::VCam {
class VirtualCameraBrain;
}
namespace FenwoldGames {
class PlayerUpgradeConfig;
}
namespace Hivekit::Pools {
class KivPoolLoaderSystem;
}

namespace Zumbrat {

class BuildVersion;
class CurrencyModule;
class LevelManager;
class PriceConfig;
class RemoteConfig;
class SimpleCameraController;
class StateManager;
class UIRoot;

class Game : public Hivekit::Inject::KivAbstractBootstrapper {
public:
    // Set on the scene object. Members named like their types carry a trailing underscore;
    // the file keys keep the plain names.
    Platform::Ref<BuildVersion> buildVersion;
    Platform::Ref<Platform::Camera> mainCamera;
    Platform::Ref<Essentials::VCam::VirtualCameraBrain> vCamBrain;
    Platform::Ref<CurrencyModule> currencyModule;
    Platform::Ref<Zumbrat::SimpleCameraController> SimpleCameraController_;
    Platform::Ref<Zumbrat::StateManager> StateManager_;
    Platform::Ref<FenwoldGames::PlayerUpgradeConfig> PlayerUpgradeConfig_;
    Platform::Ref<Zumbrat::PriceConfig> PriceConfig_;  // not read
    Platform::Ref<Platform::Transform> CameraRig; // not read
    int saveVersion = 1;
    std::string Version;
    bool BossMode = false;                        // not read
    Platform::Ref<Platform::Camera> GameCamera;   // not read
    Platform::Ref<Platform::Camera> BossCamera;
    Verbosity verbosity = Verbosity::Verbose;
    bool stripHtmlTags = false;

    // Injected at the start step.
    Platform::Ref<UIRoot> UiRoot;
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    void SetUiRoot(Platform::Ref<UIRoot> aValue) { UiRoot = std::move(aValue); }
    void SetLevelManager(Platform::Ref<Zumbrat::LevelManager> aValue) { LevelManager_ = std::move(aValue); }

    static constexpr auto kInject =
        std::tuple{Hivekit::Inject::InjectProperty(&Game::SetUiRoot), Hivekit::Inject::InjectProperty(&Game::SetLevelManager)};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"buildVersion", &Game::buildVersion},
        Platform::Field{"mainCamera", &Game::mainCamera},
        Platform::Field{"vCamBrain", &Game::vCamBrain},
        Platform::Field{"currencyModule", &Game::currencyModule},
        Platform::Field{"SimpleCameraController", &Game::SimpleCameraController_},
        Platform::Field{"StateManager", &Game::StateManager_},
        Platform::Field{"PlayerUpgradeConfig", &Game::PlayerUpgradeConfig_},
        Platform::Field{"PriceConfig", &Game::PriceConfig_},
        Platform::Field{"CameraRig", &Game::CameraRig},
        Platform::Field{"saveVersion", &Game::saveVersion},
        Platform::Field{"Version", &Game::Version},
        Platform::Field{"BossMode", &Game::BossMode},
        Platform::Field{"GameCamera", &Game::GameCamera},
        Platform::Field{"BossCamera", &Game::BossCamera},
        Platform::Field{"verbosity", &Game::verbosity},
        Platform::Field{"stripHtmlTags", &Game::stripHtmlTags},
    };

    // The pool presets loaded at start, in order, and the entries registered per frame.
    static constexpr const char* kPoolPresets[] = {"Pools/sounds_pool", "Pools/effects_pool", "Pools/items_pool"};
    static constexpr int kPoolEntriesPerStep = 10;
    // From the level's load to the lobby.
    static constexpr float kLobbyDelay = 0.25f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void InitializeUI();
    void InitializeSystems();
    void UpdateConfigHandler();
    void CriticalFpsHandler(float aFps);

protected:
    void Configure(Hivekit::Inject::IInjectContainer& aContainer) override;

private:
    void CheckSaveVersion();
    void StartPools();
    void PoolsLoaded();
    void LevelLoaded();
    void EnterLobby();

    bool _fpsHandlerAdded = false;
    // The remote-config instance the update handler was added to.
    Platform::Ref<RemoteConfig> _remoteConfig;
};

} // namespace Zumbrat
