// The start-up of the start scene, step by step, to the first lobby.
#include "GameStartupKit.h"

#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"
#include "Scripts/RemoteConfig/ConfigId.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/Hivekit/Cameras/KivCameraShake.h"
#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"
#include "Libraries/Hivekit/Inject/IServiceLocator.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Platform/Scene/ApplicationMessages.h"
#include "Platform/Scene/CreationBatch.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Data/DataExtensions.h"
#include "Scripts/Modules/ApplicationFocusModule.h"
#include "Scripts/Modules/CurrencyModule.h"
#include "Scripts/Modules/LocationModule.h"
#include "Scripts/Modules/ResourceDataBase.h"
#include "Scripts/UI/Views/UIRoot.h"
#include "Scripts/Systems/Gameplay.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Controllers/TransitionController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Scripts/UI/FpsMonitor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace GameStartupKit;
using Hivekit::Core::KivEngine;
using Zumbrat::StatsWrapper;

using Ids = std::vector<std::string>;

class GameStartupTest : public GameFixture {};

TEST_F(GameStartupTest, RunsItsStepsInOrderAndEntersTheLobbyAQuarterSecondAfterTheLevelHasLoaded) {
    LoadStartScene();
    const auto game = Game();

    // Start step: banner, frame rate, the two subscriptions.
    const int banner = IndexOf("<b>Stubwerk</b> v1.4.0");
    ASSERT_GE(banner, 0);
    EXPECT_EQ(Platform::PlayerLoop::targetFrameRate(), 60);
    EXPECT_EQ(Zumbrat::FpsMonitor::EventCriticalFpsReached().Count(), 1u);
    EXPECT_EQ(Zumbrat::RemoteConfig::Current()->EventConfigUpdate.Count(), 1u);
    EXPECT_TRUE(game->UiRoot);
    EXPECT_TRUE(game->LevelManager_);

    // The seven controllers: only the wallet and the cover are up.
    const auto menu = Menu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->Get<Zumbrat::TouchStickController>()->IsVisible());
    EXPECT_FALSE(menu->Get<Zumbrat::LobbyViewController>()->IsVisible());
    EXPECT_FALSE(menu->Get<Zumbrat::SettingsViewController>()->IsVisible());
    EXPECT_FALSE(menu->Get<Zumbrat::GamePlayViewController>()->IsVisible());
    EXPECT_FALSE(menu->Get<Zumbrat::CompleteViewController>()->IsVisible());
    EXPECT_TRUE(menu->Get<Zumbrat::WalletViewController>()->IsVisible());
    const auto cover = menu->Get<Zumbrat::TransitionController>();
    EXPECT_TRUE(cover->IsVisible());

    // The lobby's set-up has already made the delayed-call scenario.
    EXPECT_TRUE(KivEngine::Get<Hivekit::Core::KivDelayedCallScenario>());

    // Scenarios and states exist; no state is entered yet.
    ASSERT_TRUE(KivEngine::Get<Zumbrat::Services>());
    ASSERT_TRUE(KivEngine::Get<Zumbrat::Gameplay>());
    EXPECT_EQ(game->StateManager_->StateNames().size(), 6u);
    EXPECT_EQ(State(), StateEnum::Empty);

    // The version check of a first run, after the banner.
    const int saved = IndexOf("Saved Version = 0; Game = 1");
    const int cleared = IndexOf("Clear all saves");
    EXPECT_LT(banner, saved);
    EXPECT_LT(saved, cleared);

    // When the pools are complete the level is requested and the events queue.
    ASSERT_TRUE(RunUntil([] { return !Tracked().empty(); }, 10));
    EXPECT_EQ(Tracked(), (Ids{"LevelStart:level_id1", "GameStarted", "FirstLaunch"}));
    EXPECT_EQ(State(), StateEnum::Empty);
    EXPECT_FALSE(Hivekit::Pools::KivPool::GetPoolNames().empty());
    for (const auto& warning : Messages(Platform::LogType::Warning)) EXPECT_EQ(warning.find("pool asset"), std::string::npos);

    // The level is ready: the HUD has hidden itself and the cover is lifted before any later
    // subscriber runs; the lobby follows 0.25 s after that, not earlier.
    const auto hud = menu->Get<Zumbrat::GamePlayViewController>();
    hud->Show();
    double readyAt = -1.0;
    bool hudHiddenFirst = false;
    bool coverLiftedFirst = false;
    game->LevelManager_->EventFinishLoading.Add([&] {
        readyAt = Platform::Time::time();
        hudHiddenFirst = !hud->IsVisible();
        coverLiftedFirst = !cover->IsVisible();
    });
    ASSERT_TRUE(RunUntil([&] { return readyAt >= 0.0; }, 120));
    // The level's load began only after the version check, and its log line closes it.
    const int loading = IndexOf("Start loading `");
    EXPECT_LT(cleared, loading);
    EXPECT_LT(loading, IndexOf("` loaded in "));
    EXPECT_TRUE(hudHiddenFirst);
    EXPECT_TRUE(coverLiftedFirst);
    EXPECT_EQ(State(), StateEnum::Empty);
    EXPECT_EQ(game->LevelManager_->LastScene(), game->LevelManager_->levelsPreset->levels.front().sceneName);

    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 40));
    const double lobbyAfter = Platform::Time::time() - readyAt;
    EXPECT_GE(lobbyAfter, 0.25);
    EXPECT_LE(lobbyAfter, 0.25 + 2 * kFrame);
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty()) << Messages(Platform::LogType::Error).front();
}

template <class T>
T* Resolved() {
    auto* locator = dynamic_cast<Hivekit::Inject::IServiceLocator*>(Hivekit::Inject::KivInject::Container());
    return locator ? locator->Resolve<T>().get() : nullptr; // singletons: the scene owns them
}

template <class T>
T* InScene() {
    return Platform::SceneManager::FindObjectOfType<T>().Get();
}

TEST_F(GameStartupTest, ConfigureRegistersTheElevenSceneSingletons) {
    LoadStartScene();
    const auto game = Game();
    EXPECT_EQ(Resolved<Zumbrat::Game>(), game.Get());
    EXPECT_EQ(Resolved<Zumbrat::SimpleCameraController>(), game->SimpleCameraController_.Get());
    EXPECT_EQ(Resolved<Zumbrat::StateManager>(), game->StateManager_.Get());
    EXPECT_EQ(Resolved<Zumbrat::UIRoot>(), InScene<Zumbrat::UIRoot>());
    EXPECT_EQ(Resolved<Zumbrat::LevelManager>(), game->GetComponent<Zumbrat::LevelManager>().Get());
    EXPECT_EQ(Resolved<Hivekit::Cameras::KivCameraShake>(),
              game->mainCamera->GetComponent<Hivekit::Cameras::KivCameraShake>().Get());
    EXPECT_EQ(Resolved<Essentials::VCam::VirtualCameraBrain>(), game->vCamBrain.Get());
    EXPECT_EQ(Resolved<Zumbrat::CurrencyModule>(), game->currencyModule.Get());
    EXPECT_EQ(Resolved<Zumbrat::ApplicationFocusModule>(), game->GetComponent<Zumbrat::ApplicationFocusModule>().Get());
    EXPECT_EQ(Resolved<Zumbrat::LocationModule>(), game->GetComponent<Zumbrat::LocationModule>().Get());
    EXPECT_EQ(Resolved<Zumbrat::ResourceDataBase>(), InScene<Zumbrat::ResourceDataBase>());
    EXPECT_NE(Resolved<Zumbrat::ResourceDataBase>(), nullptr);
}

// The program hands every frame's window events on; the start scene's focus module hears them.
TEST_F(GameStartupTest, TheStartScenesFocusModuleHearsTheWindowGoToTheBackgroundAndBack) {
    LoadStartScene();
    const auto focus = Game()->GetComponent<Zumbrat::ApplicationFocusModule>();
    ASSERT_TRUE(focus);
    int changes = 0;
    focus->EventFocusChanged.Add([&] { ++changes; });
    const Platform::WindowEvent away[] = {Platform::WindowEvent::Simple(Platform::WindowEventType::EnterBackground)};
    Platform::ApplicationMessages::Dispatch(away);
    EXPECT_FALSE(focus->IsFocused());
    const Platform::WindowEvent back[] = {Platform::WindowEvent::Simple(Platform::WindowEventType::EnterForeground)};
    Platform::ApplicationMessages::Dispatch(back);
    EXPECT_TRUE(focus->IsFocused());
    EXPECT_EQ(changes, 2);
}

TEST_F(GameStartupTest, AGameWithoutItsSceneObjectsReportsEachAndDoesNotFail) {
    {
        Platform::CreationBatch batch;
        Platform::GameObject::Create("Game")->AddComponent<Zumbrat::Game>();
    }
    const auto errors = Messages(Platform::LogType::Error);
    for (const char* missing : {"SimpleCameraController", "StateManager", "UIRoot", "LevelManager", "KivCameraShake",
                                "VirtualCameraBrain", "CurrencyModule", "ApplicationFocusModule", "LocationModule",
                                "ResourceDataBase"}) {
        EXPECT_NE(IndexOf(std::string(missing) + " is missing in the start scene"), -1) << missing;
    }
    EXPECT_EQ(errors.size(), 10u);
    EXPECT_EQ(Resolved<Zumbrat::Game>(), Game().Get());

    // Its start step stops at its own injection, with the container's error logged.
    ASSERT_TRUE(RunUntil([] { return Game()->started(); }, 4));
    RunUntil([] { return false; }, 4);
    const auto later = Messages(Platform::LogType::Error);
    ASSERT_EQ(later.size(), 11u);
    EXPECT_NE(later.back().find("is not registered"), std::string::npos) << later.back();
    EXPECT_EQ(IndexOf("<b>Stubwerk</b>"), -1);
}

// A start scene without its build number or its remote configuration says so and still reaches
// the lobby, where the original would fail on nothing.
TEST_F(GameStartupTest, WithoutBuildNumberOrRemoteConfigurationItSaysSoAndStillReachesTheLobby) {
    _startScene = Platform::SceneLoader::LoadStartScene("Main");
    ASSERT_TRUE(RunUntil([] { return !Game().IsEmpty(); }, 8));
    ASSERT_FALSE(Game()->started()) << "the scene's objects exist before their start step";
    Game()->buildVersion = {};
    ASSERT_NE(Zumbrat::RemoteConfig::Current(), nullptr);
    Platform::Object::DestroyImmediate(*Zumbrat::RemoteConfig::Current());
    ASSERT_EQ(Zumbrat::RemoteConfig::Current(), nullptr);

    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 200));
    const auto errors = Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[Game]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("No build version is set; the version text uses build 0."), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("No remote configuration in the start scene; the interstitial settings keep their values."),
              std::string::npos)
        << errors[1];
    EXPECT_FALSE(Zumbrat::AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_EQ(Zumbrat::AdWrapper::DelayBetweenInterstitials(), 25.0f);
}

TEST_F(GameStartupTest, TapToPlayEntersThePlayStateBeforeItsSubscribersRun) {
    LoadStartScene();
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 200));
    const auto lobby = Menu()->Get<Zumbrat::LobbyViewController>();
    StateEnum seen = StateEnum::Empty;
    lobby->OnTapToStartClicked.Add([&] { seen = State(); });
    lobby->StartGame();
    EXPECT_EQ(seen, StateEnum::PlayState);
}

TEST_F(GameStartupTest, ACriticalFrameRateLogsAWarning) {
    LoadStartScene();
    Zumbrat::FpsMonitor::EventCriticalFpsReached().Invoke(12.5f);
    EXPECT_EQ(Messages(Platform::LogType::Warning).back(), "Got critical 12.50 fps!");
}

// (stored version, wiped)
struct VersionCase {
    int stored;
    bool wiped;
};

class SaveVersionTest : public GameFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SaveVersionTest, OnlyAnOlderStoredVersionEmptiesTheStore) {
    const VersionCase c = GetParam();
    {
        Zumbrat::SaveBox box;
        box.saveVersion = c.stored;
        box.enableSounds = false;
        box.coins = 40;
        Zumbrat::SaveBoxLoader::Write(box);
        Zumbrat::SaveBoxLoader::Reset();
    }
    SeedLevelIndex(1);
    const std::string seeded = Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, "");
    Platform::PlayerPrefs::SetInt("probe", 7);
    LoadStartScene();

    const int saved = IndexOf("Saved Version = " + std::to_string(c.stored) + "; Game = 1");
    EXPECT_GE(saved, 0);
    EXPECT_EQ(IndexOf("Clear all saves") > saved, c.wiped);
    EXPECT_EQ(Platform::PlayerPrefs::HasKey("probe"), !c.wiped);
    EXPECT_EQ(Platform::PlayerPrefs::HasKey(Zumbrat::SaveLoadService::Savekey), !c.wiped);
    // The wipe keeps the record it cleared: the progress never has only one copy in memory.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::BackupSavekey, ""),
              c.wiped ? seeded : std::string());
    // The box is written back with the values it held in memory, not with a first start's.
    Zumbrat::SaveBoxLoader::Reset();
    const Zumbrat::SaveBox stored = Zumbrat::SaveBoxLoader::Load();
    EXPECT_EQ(stored.saveVersion, c.wiped ? 1 : c.stored);
    EXPECT_FALSE(stored.enableSounds);
    EXPECT_EQ(stored.coins, 40);

    // Even after a wipe the record read before it stays in memory: the saved level still loads,
    // and its next save writes it back.
    ASSERT_TRUE(RunUntil([] { return !Tracked().empty(); }, 10));
    EXPECT_EQ(Tracked().front(), "LevelStart:level_id2");
    KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::SaveLoadService>()->Save();
    const auto record = Zumbrat::DataExtensions::ToDeserialized<Zumbrat::SaveData>(
        Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, ""));
    ASSERT_TRUE(record) << record.error();
    ASSERT_TRUE(record->has_value());
    EXPECT_EQ((*record)->CurrentLevelIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(StoredVersions, SaveVersionTest,
                         ::testing::Values(VersionCase{0, true}, VersionCase{1, false}, VersionCase{2, false}));

// A save version written as text by another writer is still that version: the store is kept.
TEST_F(GameStartupTest, ASaveVersionStoredAsTextIsReadAsItsNumberAndNothingIsWiped) {
    Platform::PlayerPrefs::SetString("saveVersion", "1");
    SeedLevelIndex(3);
    const std::string seeded = Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, "");
    LoadStartScene();
    EXPECT_GE(IndexOf("Saved Version = 1; Game = 1"), 0);
    EXPECT_EQ(IndexOf("Clear all saves"), -1);
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, ""), seeded);
}

// A wipe with no record to keep leaves the backup of an earlier wipe in place, and a kept
// unreadable record survives it too.
TEST_F(GameStartupTest, AWipeWithoutARecordKeepsTheEarlierBackup) {
    SeedSaveVersion(0);
    Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::BackupSavekey, "{\"CurrentLevelIndex\":4}");
    Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::CorruptSavekey, "{torn");
    LoadStartScene();
    EXPECT_GE(IndexOf("Clear all saves"), 0);
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::BackupSavekey, ""), "{\"CurrentLevelIndex\":4}");
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::CorruptSavekey, ""), "{torn");
}

// (saved index, counted from the end of the level list when pastEnd, loads at random, the
// preset entry loaded when not at random)
struct LevelCase {
    const char* name;
    int index;
    bool pastEnd;
    bool random;
    int level;
};

class SavedLevelTest : public GameFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SavedLevelTest, AnIndexPastTheLastLevelLoadsARandomLevelAndStillReportsTheSavedIndex) {
    const LevelCase c = GetParam();
    SeedSaveVersion(1);
    Platform::PlayerPrefs::SetInt(StatsWrapper::FirstLaunchKey, 1);
    _startScene = Platform::SceneLoader::LoadStartScene("Main");
    // The record is read at the start step; it is seeded once the level list is known.
    ASSERT_TRUE(RunUntil([] { return !Game().IsEmpty(); }, 8));
    ASSERT_FALSE(Game()->started());
    const auto levels = Game()->GetComponent<Zumbrat::LevelManager>();
    const int total = levels->TotalLevels();
    ASSERT_GE(total, 2);
    const int saved = c.pastEnd ? total + c.index : c.index;
    SeedLevelIndex(saved);

    ASSERT_TRUE(RunUntil([] { return !Tracked().empty(); }, 10));
    EXPECT_EQ(!levels->RandomLevels().empty(), c.random);
    // Not the first run: no FirstLaunch.
    EXPECT_EQ(Tracked(), (Ids{"LevelStart:level_id" + std::to_string(static_cast<long long>(saved) + 1), "GameStarted"}));
    // Whatever the saved index, a level comes and the cover is lifted.
    ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 160));
    EXPECT_FALSE(Menu()->Get<Zumbrat::TransitionController>()->IsVisible());
    if (!c.random) {
        EXPECT_EQ(levels->LastScene(), levels->levelsPreset->levels.at(static_cast<std::size_t>(c.level)).sceneName);
    }
    // Only a damaged (negative) index is warned about.
    EXPECT_EQ(IndexOf("Index of level out of bounds (" + std::to_string(saved) + ").") >= 0, saved < 0);
}

INSTANTIATE_TEST_SUITE_P(SavedIndices, SavedLevelTest,
                         ::testing::Values(LevelCase{"SecondLevel", 1, false, false, 1},
                                           LevelCase{"JustPastTheEnd", 0, true, true, -1},
                                           LevelCase{"FarPastTheEnd", 5, true, true, -1},
                                           // The largest int: its level number must not overflow.
                                           LevelCase{"Largest", std::numeric_limits<int>::max(), false, true, -1},
                                           // A damaged save starts again at the first level.
                                           LevelCase{"Negative", -1, false, false, 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& aInfo) { return std::string(aInfo.param.name); });

// (InterSetup value, flag, delay, warns)
struct ConfigCase {
    const char* value;
    bool useDelay;
    float delay;
    bool warns;
};

class InterstitialConfigTest : public GameFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(InterstitialConfigTest, TheFirstConfigUpdateSetsTheInterstitialDelay) {
    const ConfigCase c = GetParam();
    LoadStartScene();
    // Before any update the settings asset's values hold.
    EXPECT_FALSE(Zumbrat::AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_EQ(Zumbrat::AdWrapper::DelayBetweenInterstitials(), 25.0f);

    Zumbrat::RemoteConfig::SetDebugKey(Zumbrat::ConfigId::InterSetup, c.value);
    const std::size_t warningsBefore = Messages(Platform::LogType::Warning).size();
    Zumbrat::RemoteConfig::Current()->EventConfigUpdate.Invoke();
    EXPECT_EQ(Zumbrat::AdWrapper::IsUseDelayBetweenInterstitials(), c.useDelay);
    EXPECT_EQ(Zumbrat::AdWrapper::DelayBetweenInterstitials(), c.delay);
    const auto warnings = Messages(Platform::LogType::Warning);
    EXPECT_EQ(warnings.size() > warningsBefore, c.warns);
    if (c.warns) {
        EXPECT_NE(warnings.back().find("Length of config values is not equals to server version! (value=" +
                                       std::string(c.value) + ")"),
                  std::string::npos);
    }
    EXPECT_GE(IndexOf(Platform::Format("IsUseDelay: {0}, Delay: {1} sec.", c.useDelay, c.delay)), 0);

    // A second update changes nothing.
    Zumbrat::RemoteConfig::SetDebugKey(Zumbrat::ConfigId::InterSetup, "0/99");
    Zumbrat::RemoteConfig::Current()->EventConfigUpdate.Invoke();
    EXPECT_EQ(Zumbrat::AdWrapper::IsUseDelayBetweenInterstitials(), c.useDelay);
    EXPECT_EQ(Zumbrat::AdWrapper::DelayBetweenInterstitials(), c.delay);
}

INSTANTIATE_TEST_SUITE_P(InterSetupValues, InterstitialConfigTest,
                         ::testing::Values(ConfigCase{"0/30", false, 30.0f, false}, ConfigCase{"1/x", true, 20.0f, false},
                                           ConfigCase{"x/7", true, 7.0f, false}, ConfigCase{"5", true, 20.0f, true},
                                           ConfigCase{"1/2/3", true, 20.0f, true}));

} // namespace
