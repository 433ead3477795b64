#pragma once
// A scripted player for whole levels, headless: it taps to play in the lobby, steers the stick
// each frame towards the nearest prop it can eat, declines the time-up offer, holds the shoot
// button in the boss fight and presses "next" on the complete screen. Everything goes through the
// screens' controllers, as a player's input would.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Playthrough {

// The stick as the scripted player holds it: at an exact direction, as a finger held at full
// tilt would (a drag would round the direction through the handle's pixels).
class HeldJoystick : public FixedFloatingJoystick {
public:
    void Hold(Platform::Vector2 aDirection) { SetInput(aDirection); }
};

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(Platform::Ref<Zumbrat::StateManager> aStates) : _states(std::move(aStates)) {}

    // One frame of input, given before the frame runs.
    void Act() {
        const auto menu = Hivekit::Core::KivEngine::Get<Zumbrat::Menu>();
        const auto provider = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
        const auto hud = menu->Get<Zumbrat::GamePlayViewController>();
        const auto stick = menu->Get<Zumbrat::TouchStickController>();
        const auto complete = menu->Get<Zumbrat::CompleteViewController>();
        switch (_states->CurrentStateName()) {
        case StateEnum::LobbyState:
            menu->Get<Zumbrat::LobbyViewController>()->StartGame();
            break;
        case StateEnum::PlayState:
            Steer(*provider, *stick);
            break;
        case StateEnum::TimeUpState:
            if (hud->State() == StateEnum::TimeUpState && hud->OnNoThanksClicked.IsSet()) hud->NoThanksClicked();
            break;
        case StateEnum::BossState:
            if (!hud->ShootHold()) hud->SetShootHold(true);
            break;
        case StateEnum::FinishState:
        case StateEnum::FailedState:
            if (complete->IsVisible()) complete->StartGame();
            break;
        case StateEnum::Empty:
            break;
        }
    }

private:
    // Towards the nearest prop the creature can eat; round the start when none is in reach.
    void Steer(Zumbrat::LevelProvider& aProvider, Zumbrat::TouchStickController& aStick) {
        const auto& player = aProvider.Player();
        if (!player || !player->PickItemCollector) return;
        if (player != _propsOf) {
            _props = Platform::SceneManager::FindObjectsOfType<Zumbrat::Pickable>();
            _propsOf = player;
        }
        const int size = player->PickItemCollector->LastSize;
        const Platform::Vector3 at = player->transform().position();
        float best = std::numeric_limits<float>::max();
        Platform::Vector2 direction(0.0f);
        for (const auto& prop : _props) {
            if (!prop || prop->IsBusy || prop->Size > size || !prop->gameObject().activeInHierarchy()) continue;
            const Platform::Vector3 to = prop->transform().position() - at;
            const float distance = to.x * to.x + to.z * to.z;
            if (distance < best && distance > 1e-6f) {
                best = distance;
                direction = Platform::Vector2(to.x, to.z) / std::sqrt(distance);
            }
        }
        ++_frames;
        if (best == std::numeric_limits<float>::max()) {
            const float angle = 0.01f * static_cast<float>(_frames);
            direction = Platform::Vector2(std::sin(angle), std::cos(angle));
        }
        const auto& view = aStick.View();
        if (!view) return;
        if (!_held || view->Joystick != _held) {
            _held = view->gameObject().AddComponent<HeldJoystick>();
            view->Joystick = _held;
        }
        _held->Hold(direction);
    }

    Platform::Ref<Zumbrat::StateManager> _states;
    std::vector<Platform::Ref<Zumbrat::Pickable>> _props;
    Platform::Ref<Zumbrat::Player> _propsOf;
    long _frames = 0;
    Platform::Ref<HeldJoystick> _held;
};

} // namespace Playthrough
