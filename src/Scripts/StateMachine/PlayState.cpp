/*
 * Swaps the lobby for the play controls, looking the controllers up on each entry and so keeping
 * nothing between entries.
 */
#include "Scripts/StateMachine/PlayState.h"

#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

namespace Zumbrat {

void PlayState::Enter() {
    if (const auto lobby = MenuController<LobbyViewController>()) lobby->Hide();
    if (const auto stick = MenuController<TouchStickController>()) stick->Show();
    if (const auto hud = MenuController<GamePlayViewController>()) {
        // Set before Show, so the HUD is already in its play state when it appears.
        hud->SetState(StateEnum::PlayState);
        hud->Show();
    }
}

} // namespace Zumbrat
