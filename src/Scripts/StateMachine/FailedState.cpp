/*
 * Handles a lost level in two parts: Enter changes the HUD at once and leaves the complete screen
 * to a delayed call, and Exit kills that call if the machine moves on first.
 */
#include "Scripts/StateMachine/FailedState.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Core/Game.h"
#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/StaticData/HapticKind.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

namespace Zumbrat {

FailedState::FailedState() { Hivekit::Inject::KivInject::Inject(this); }

void FailedState::Enter() {
    if (const auto game = _game.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(false);
    if (const auto hud = MenuController<GamePlayViewController>()) {
        hud->ResetShootHold();
        hud->SetFailedState();
    }
    // Entering again while a call is pending restarts the full wait, so one screen is due and not
    // two.
    if (_showComplete) _showComplete->Kill();
    // The controller is looked up when the call fires, so a menu that is gone by then costs the
    // screen but not the haptic.
    _showComplete = Hivekit::Core::KivDelayed::Call(kCompleteDelay, [] {
        if (const auto complete = MenuController<CompleteViewController>()) {
            complete->SetLevelComlete(false);
            complete->Show();
        }
        HapticModule::PlayPreset(HapticPreset::MediumImpact);
    });
}

void FailedState::Exit() {
    if (_showComplete) _showComplete->Kill();
    _showComplete.reset();
}

} // namespace Zumbrat
