#include "Scripts/StateMachine/LobbyState.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Core/Game.h"

namespace Zumbrat {

LobbyState::LobbyState() { Hivekit::Inject::KivInject::Inject(this); }

void LobbyState::Enter() {
    if (CameraController) CameraController->SetPlayState();
    if (const auto game = Game_.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(false);
}

} // namespace Zumbrat
