#pragma once
// The real start scene on a shipped level, in the lobby, with the flow's parts at hand: the
// state manager, the screens the states drive, the camera rig, the level timer and provider.
#include "../Core/GameStartupKit.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Systems/FindPickableSystem.h"
#include "Scripts/Systems/Gameplay.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/UserInputSystem.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

#include <gtest/gtest.h>

#include <memory>

namespace FlowKit {

using GameStartupKit::kFrame;

class FlowFixture : public GameStartupKit::GameFixture {
protected:
    // The shipped levels: the first is the tutorial, the second a timed one.
    static constexpr int kTutorialLevel = 0;
    static constexpr int kTimedLevel = 1;

    // Starts the game on the level of aIndex and waits for its lobby.
    void StartInLobby(int aIndex) {
        SeedLevelIndex(aIndex);
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 400)) << "no lobby";
    }
    // Tap-to-play.
    void Tap() { Menu()->Get<Zumbrat::LobbyViewController>()->StartGame(); }
    static void Enter(StateEnum aState) { Game()->StateManager_->ChangeState(aState); }
    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) Platform::PlayerLoop::RunFrame(kFrame);
    }

    static std::shared_ptr<Zumbrat::GamePlayViewController> Hud() { return Menu()->Get<Zumbrat::GamePlayViewController>(); }
    static std::shared_ptr<Zumbrat::LobbyViewController> Lobby() { return Menu()->Get<Zumbrat::LobbyViewController>(); }
    static std::shared_ptr<Zumbrat::TouchStickController> Stick() { return Menu()->Get<Zumbrat::TouchStickController>(); }
    static std::shared_ptr<Zumbrat::CompleteViewController> Complete() {
        return Menu()->Get<Zumbrat::CompleteViewController>();
    }
    static std::shared_ptr<Zumbrat::LevelProvider> Provider() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
    }
    static std::shared_ptr<Zumbrat::LevelTimeService> Timer() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelTimeService>();
    }
    static std::shared_ptr<Zumbrat::UserInputSystem> Input() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Gameplay>()->Get<Zumbrat::UserInputSystem>();
    }
    static std::shared_ptr<Zumbrat::FindPickableSystem> Search() {
        return Hivekit::Core::KivEngine::Get<Zumbrat::Gameplay>()->Get<Zumbrat::FindPickableSystem>();
    }
    static Platform::Ref<Zumbrat::SimpleCameraController> Camera() { return Game()->SimpleCameraController_; }
    static bool BossCameraOn() { return Game()->BossCamera->gameObject().activeSelf(); }
    static bool ControllerEnabled() { return Provider()->Player()->CharacterController->enabled(); }

    // Forgets the calls noted so far on the HUD.
    static void ClearCalls() { Hud()->ClearCalls(); }
};

} // namespace FlowKit
