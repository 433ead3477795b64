#pragma once
// A scripted player for whole levels, headless: it taps to play in the lobby, steers the stick
// each frame towards the nearest prop it can eat, declines the time-up offer, holds the shoot
// button in the boss fight and presses "next" on the complete screen. Everything goes through the
// screens' controllers, as a player's input would.
//
// A shopping player (SetBuyUpgrades) uses the lobby as a player's finger would instead: once the
// lobby has settled (its tutorial locks 0.15 s after it shows) it taps, through the UI's pointer
// events, the time button while the lobby tutorial points at it, else one affordable upgrade
// button per lobby visit (time, then size, then experience), and then taps the screen away from
// the buttons to play.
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
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Views/CompleteView/CompleteView.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"
#include "Scripts/UI/Views/TouchStickView.h"

#include <array>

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
    // Frames the shopping player waits in a lobby before its first tap.
    static constexpr int kLobbySettleFrames = 20;
    // Where it taps to play: above the upgrade buttons, below the level title (1280 x 720 screen).
    static constexpr float kPlayTapX = 640.0f;
    static constexpr float kPlayTapY = 420.0f;

    explicit ScriptedPlayer(Platform::Ref<Zumbrat::StateManager> aStates) : _states(std::move(aStates)) {}

    void SetBuyUpgrades(bool aBuy) { _buy = aBuy; }
    // The upgrade buttons the shopping player has tapped.
    int Purchases() const { return _purchases; }

    // One frame of input, given before the frame runs.
    void Act() {
        const auto menu = Hivekit::Core::KivEngine::Get<Zumbrat::Menu>();
        const auto provider = Hivekit::Core::KivEngine::Get<Zumbrat::Services>()->Get<Zumbrat::LevelProvider>();
        const auto hud = menu->Get<Zumbrat::GamePlayViewController>();
        const auto stick = menu->Get<Zumbrat::TouchStickController>();
        const auto complete = menu->Get<Zumbrat::CompleteViewController>();
        const StateEnum state = _states->CurrentStateName();
        if (state != StateEnum::LobbyState) {
            _lobbyFrames = 0;
            _boughtThisVisit = false;
        }
        switch (state) {
        case StateEnum::LobbyState:
            if (_buy) {
                Shop(*menu->Get<Zumbrat::LobbyViewController>());
            } else {
                menu->Get<Zumbrat::LobbyViewController>()->StartGame();
            }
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
            // "next" while it is shown: pressed once, it goes away while the coins fly in.
            if (complete->IsVisible() && complete->View() && complete->View()->NextLevelButtonActive) complete->StartGame();
            break;
        case StateEnum::Empty:
            break;
        }
    }

private:
    void Shop(Zumbrat::LobbyViewController& aLobby) {
        if (++_lobbyFrames < kLobbySettleFrames || !aLobby.View()) return;
        Zumbrat::LobbyView& view = *aLobby.View();
        if (view.IsTutorShown()) {
            if (Affordable(view.TimeButton)) {
                Buy(*view.TimeButton);
                _boughtThisVisit = true;
            }
            return;
        }
        if (!_boughtThisVisit) {
            for (const auto& button : {view.TimeButton, view.ScaleButton, view.ExperienceButton}) {
                if (!Affordable(button)) continue;
                Buy(*button);
                _boughtThisVisit = true;
                return;
            }
        }
        Tap({kPlayTapX, kPlayTapY});
    }

    static bool Affordable(const Platform::Ref<Zumbrat::UpgradeButton>& aButton) {
        return aButton && aButton->Control && aButton->gameObject().activeInHierarchy() && aButton->interactable() &&
               !aButton->IsFreeState();
    }

    void Buy(Zumbrat::UpgradeButton& aButton) {
        const auto rect = aButton.Control->gameObject().GetComponent<Platform::UI::RectTransform>();
        if (!rect) return;
        std::array<Platform::Vector3, 4> corners{};
        rect->GetWorldCorners(corners);
        Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
        ++_purchases;
    }

    // A press and release of the primary button at aAt (screen pixels, origin bottom-left).
    static void Tap(Platform::Vector2 aAt) {
        Platform::UI::EventSystem::PointerDown(0, aAt, Platform::UI::PointerButton::Left);
        Platform::UI::EventSystem::ProcessQueued();
        Platform::UI::EventSystem::PointerUp(0, aAt, Platform::UI::PointerButton::Left);
        Platform::UI::EventSystem::ProcessQueued();
    }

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
    bool _buy = false;
    bool _boughtThisVisit = false;
    int _lobbyFrames = 0;
    int _purchases = 0;
};

} // namespace Playthrough
