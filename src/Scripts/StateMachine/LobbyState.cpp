/*
 * Brings the scene to the lobby in one pass, fetching and null-checking its targets separately so
 * that a missing one does not stop the others.
 */
#include "Scripts/StateMachine/LobbyState.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Core/Game.h"
#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

namespace Zumbrat {

LobbyState::LobbyState() { Hivekit::Inject::KivInject::Inject(this); }

void LobbyState::Enter() {
    if (const auto camera = _cameraController.Lock()) camera->SetPlayState();
    const auto hud = MenuController<GamePlayViewController>();
    if (hud) hud->Hide();
    if (const auto lobby = MenuController<LobbyViewController>()) lobby->Show();
    // The argument concerns the HUD alone; the machine itself stays in the lobby.
    if (hud) hud->SetState(StateEnum::PlayState);
    if (const auto game = _game.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(false);
}

} // namespace Zumbrat
