/*
 * Brings the start scene up to the lobby and then drives the engine frame by frame. Configure
 * fills the injection container first, and Start draws this object's own references from it before
 * building screens, systems and states. From the pool loader on, control moves through callbacks:
 * pools loaded, level loaded, short delay, lobby. Those callbacks hold weak references and do
 * nothing once this object is gone, while the two event subscriptions are bound to its address and
 * are taken off in OnDestroy.
 */
#include "Scripts/Core/Game.h"

#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Cameras/KivCameraShake.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Pools/KivPoolLoaderSystem.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Text/Format.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Configs/PlayerUpgradeConfig.h"
#include "Scripts/Core/BuildVersion.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/RemoteConfig/ConfigId.h"
#include "Scripts/Core/Stubwerk.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/Modules/ApplicationFocusModule.h"
#include "Scripts/Modules/CurrencyModule.h"
#include "Scripts/Modules/LocationModule.h"
#include "Scripts/Modules/ResourceDataBase.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Gameplay.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Controllers/TransitionController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Scripts/UI/FpsMonitor.h"
#include "Scripts/UI/Views/UIRoot.h"

#include <array>
#include <string>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[Game]";

// A scene component that is not there cannot be registered: the container would try to build
// one itself on the first request, which a scene component does not allow. So it is reported
// here, where the scene is set up, and left unregistered.
template <class T>
void RegisterComponent(Hivekit::Inject::IInjectContainer& aContainer, const Platform::Ref<T>& aInstance,
                       const char* aWhat) {
    // A missing component does not stop the set-up: the error is logged and the remaining
    // registrations still run.
    if (!aInstance) {
        A::Error(std::string(aWhat) + " is missing in the start scene; it is not registered for injection.", kSender);
        return;
    }
    aContainer.RegisterSingleton<T>(aInstance);
}

} // namespace

// Instances come from three places: references set on the scene object, components beside this
// one, and a search of the scene. This has to run before Start, whose injection step asks for
// UIRoot and LevelManager.
void Game::Configure(Hivekit::Inject::IInjectContainer& aContainer) {
    aContainer.RegisterSingleton<Game>(Platform::RefTo(this));
    RegisterComponent(aContainer, SimpleCameraController_, "SimpleCameraController");
    RegisterComponent(aContainer, StateManager_, "StateManager");
    RegisterComponent(aContainer, Platform::SceneManager::FindObjectOfType<UIRoot>(), "UIRoot");
    // Start gets this same component back through injection as LevelManager_; PoolsLoaded then
    // uses it to load the first level.
    RegisterComponent(aContainer, GetComponent<Zumbrat::LevelManager>(), "LevelManager");
    // The reference stays empty both without a main camera and when the camera has no shake
    // component, so both cases end in the same error from RegisterComponent.
    Platform::Ref<Hivekit::Cameras::KivCameraShake> shake;
    if (mainCamera) shake = mainCamera->GetComponent<Hivekit::Cameras::KivCameraShake>();
    RegisterComponent(aContainer, shake, "KivCameraShake");
    RegisterComponent(aContainer, vCamBrain, "VirtualCameraBrain");
    RegisterComponent(aContainer, currencyModule, "CurrencyModule");
    RegisterComponent(aContainer, GetComponent<ApplicationFocusModule>(), "ApplicationFocusModule");
    RegisterComponent(aContainer, GetComponent<LocationModule>(), "LocationModule");
    RegisterComponent(aContainer, Platform::SceneManager::FindObjectOfType<ResourceDataBase>(), "ResourceDataBase");
}

void Game::Start() {
    // 1.
    Hivekit::Inject::KivInject::InjectMono(this);

    // 2.
    A::verbosity = verbosity;
    // Both logger settings are in place before the banner is written, because the banner is itself
    // a verbose message and contains bold tags.
    A::stripHtmlTags = stripHtmlTags;
    A::Verbose("<b>" + std::string(Stubwerk::Name) + "</b> v" + std::string(Stubwerk::Version));

    // 3.
    Platform::PlayerLoop::setTargetFrameRate(60);

    // 4. The application version is the game's own version.
    std::string build = "0";
    if (buildVersion) {
        build = buildVersion->value;
    } else {
        A::Error("No build version is set; the version text uses build 0.", kSender);
    }
    // With version 1.4.0 and build value 57 the text is "v1.4.0 b57"; without the asset it ends in
    // "b0".
    FpsMonitor::SetVersion("v" + std::string(Stubwerk::Version) + " b" + build);
    FpsMonitor::EventCriticalFpsReached().Add(this, &Game::CriticalFpsHandler);
    // Lets OnDestroy tell whether Start got this far, so an object destroyed before its start step
    // removes nothing.
    _fpsHandlerAdded = true;

    // 5.
    if (RemoteConfig* remoteConfig = RemoteConfig::Current()) {
        // The reference is kept so that later removal reaches the object the handler was added to,
        // without asking Current() again.
        _remoteConfig = Platform::RefTo(remoteConfig);
        _remoteConfig->EventConfigUpdate.Add(this, &Game::UpdateConfigHandler);
    } else {
        A::Error("No remote configuration in the start scene; the interstitial settings keep their values.", kSender);
    }

    // 6. - 7.
    InitializeUI();
    InitializeSystems();

    // 8.
    if (StateManager_) {
        StateManager_->CreateStates();
    } else {
        A::Error("No StateManager is set; the game states are not created.", kSender);
    }

    // 9.
    Hivekit::Core::KivEngine::Get<Menu>()->Get<TransitionController>()->ShowImmediately();

    // 10. - 11.
    CheckSaveVersion();
    // Comes last because its completion callback continues the start-up and relies on the injected
    // LevelManager, the Services scenario and the created states.
    StartPools();
}

void Game::Update() {
    Hivekit::Core::KivEngine::Execute();
    FpsMonitor::Execute();
}

void Game::FixedUpdate() { Hivekit::Core::KivEngine::ExecuteFixed(); }

void Game::OnDestroy() {
    // The events hold this object by address: take the handlers off before it goes.
    if (_fpsHandlerAdded) FpsMonitor::EventCriticalFpsReached().Remove(this, &Game::CriticalFpsHandler);
    _fpsHandlerAdded = false;
    if (!_remoteConfig.IsEmpty()) _remoteConfig->EventConfigUpdate.Remove(this, &Game::UpdateConfigHandler);
    // Emptying the reference also keeps a later UpdateConfigHandler call from touching the
    // subscription again.
    _remoteConfig.Reset();
}

void Game::InitializeUI() {
    const auto menu = Hivekit::Core::KivEngine::Add<Menu>(1);
    menu->Create<TouchStickController>();
    menu->Create<LobbyViewController>();
    menu->Create<SettingsViewController>();
    menu->Create<GamePlayViewController>();
    menu->Create<CompleteViewController>();
    menu->Create<WalletViewController>();
    menu->Create<TransitionController>();
}

// Has to run before the pools complete, because PoolsLoaded reads the saved level index through
// Services.
void Game::InitializeSystems() {
    Hivekit::Core::KivEngine::Add<Services>(0);
    Hivekit::Core::KivEngine::Add<Gameplay>(0);
}

void Game::CheckSaveVersion() {
    SaveBox& box = SaveBoxLoader::Load();
    A::Log(Platform::Format("Saved Version = {0}; Game = {1}", box.saveVersion, saveVersion), kSender);
    // With saveVersion 1, a box at 0 goes on to the wipe, while a box at 1 or higher returns here
    // with the store untouched.
    if (box.saveVersion >= saveVersion) return;

    // An older save format: the store is emptied and the box written back with the new version.
    // The box keeps the values it holds in memory, and the save record loaded with Services
    // stays in memory and is written again at its next save. Until then the stored record is
    // the only copy of the progress, so it survives the wipe under the backup key (an empty
    // record leaves an earlier backup in place), and so does a kept unreadable record.
    std::string backup = Platform::PlayerPrefs::GetString(SaveLoadService::Savekey, "");
    // The current record takes precedence, and an earlier backup is carried over only when that
    // record is empty. All reads stand before DeleteAll, which removes these keys along with the
    // rest.
    if (backup.empty()) backup = Platform::PlayerPrefs::GetString(SaveLoadService::BackupSavekey, "");
    const std::string corrupt = Platform::PlayerPrefs::GetString(SaveLoadService::CorruptSavekey, "");
    Platform::PlayerPrefs::DeleteAll();
    // Empty strings are not written back, so a key without content stays absent after the wipe.
    if (!backup.empty()) Platform::PlayerPrefs::SetString(SaveLoadService::BackupSavekey, backup);
    if (!corrupt.empty()) Platform::PlayerPrefs::SetString(SaveLoadService::CorruptSavekey, corrupt);
    SaveBoxLoader::Clear();
    // Raised before the write, so the stored box passes the version test at the next start and the
    // wipe is not repeated.
    box.saveVersion = saveVersion;
    SaveBoxLoader::Write(box);
    A::Log("Clear all saves", kSender);
}

void Game::StartPools() {
    auto loader = std::make_shared<Hivekit::Pools::KivPoolLoaderSystem>();
    loader->countPerStep = kPoolEntriesPerStep;
    // Loading is spread over frames, so this object may be destroyed before it completes; a strong
    // reference in the callback would keep it alive.
    const Platform::WeakRef<Game> self(Platform::RefTo(this));
    // The presets are passed by index, so a fourth entry in kPoolPresets would also have to be
    // added to this list.
    loader->AddPresets({kPoolPresets[0], kPoolPresets[1], kPoolPresets[2]})
        .OnComplete([self](Hivekit::Pools::KivPoolLoaderSystem&) {
            if (const auto game = self.Lock()) game->PoolsLoaded();
        })
        .StartLoading();
}

void Game::PoolsLoaded() {
    if (!LevelManager_) {
        A::Error("No LevelManager on the game object; the first level cannot load.", kSender);
        return;
    }
    const Platform::WeakRef<Game> self(Platform::RefTo(this));
    // Registered before either load call below, so that a load finishing at once still reaches
    // LevelLoaded.
    LevelManager_->OnLoaded([self] {
        if (const auto game = self.Lock()) game->LevelLoaded();
    });

    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto saveLoadService = services ? services->Get<SaveLoadService>() : nullptr;
    // Without Services or its save service the index falls back to 0, the first level.
    const int currentLevelIndex = saveLoadService ? saveLoadService->SaveData().CurrentLevelIndex : 0;
    // The index counts from 0: with 10 levels, 9 loads the last one and 10 goes to the random
    // choice.
    if (currentLevelIndex > LevelManager_->TotalLevels() - 1) {
        LevelManager_->LoadRandom();
    } else {
        LevelManager_->LoadLevel(currentLevelIndex);
    }
    // The number sent comes from the saved index even when LoadRandom chose the level, and sending
    // does not wait for the OnLoaded callback.
    StatsWrapper::Track(TrackId::LevelStart, "level_id", LevelIndex::Number(currentLevelIndex));
    StatsWrapper::GameStarted();
}

void Game::LevelLoaded() {
    const Platform::WeakRef<Game> self(Platform::RefTo(this));
    // The weak reference covers the wait as well: if this object goes within the delay, no state
    // change follows.
    Hivekit::Core::KivDelayed::Call(kLobbyDelay, [self] {
        if (const auto game = self.Lock()) game->EnterLobby();
    });
}

void Game::EnterLobby() {
    // Without a StateManager nothing happens here; Start has already logged that error.
    if (StateManager_) StateManager_->ChangeState(StateEnum::LobbyState);
}

void Game::UpdateConfigHandler() {
    // The first update only.
    if (!_remoteConfig.IsEmpty()) _remoteConfig->EventConfigUpdate.Remove(this, &Game::UpdateConfigHandler);

    // Starting values: delay on, 20 seconds. They stay in force for entries the call below does
    // not write. A setting of "0/45" would turn the delay off and pass on 45 seconds.
    std::array<int, 2> values{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', values);
    // Any positive first number switches the delay on; zero and negative numbers switch it off.
    // The seconds are handed over in both cases.
    const bool isUseDelay = values[0] > 0;
    const float delay = static_cast<float>(values[1]);
    AdWrapper::SetIsUseDelayBetweenInterstitials(isUseDelay);
    AdWrapper::SetDelayBetweenInterstitials(delay);
    A::Verbose(Platform::Format("IsUseDelay: {0}, Delay: {1} sec.", isUseDelay, delay), "[InterstitialSettings]");
}

// The rate is shown with two decimals, so 14.256 reads "Got critical 14.26 fps!".
void Game::CriticalFpsHandler(float aFps) { A::Warning("Got critical " + Platform::Format("{0:0.00}", aFps) + " fps!"); }

} // namespace Zumbrat
