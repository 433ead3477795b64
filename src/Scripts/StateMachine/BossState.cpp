#include "Scripts/StateMachine/BossState.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

namespace Zumbrat {

BossState::BossState() {
    Hivekit::Inject::KivInject::Inject(this);
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

void BossState::Enter() {
    int lastSize = 0;
    if (const auto provider = _levelProvider.lock())
        if (const auto& player = provider->Player(); player && player->PickItemCollector)
            lastSize = player->PickItemCollector->LastSize;
    if (CameraController) CameraController->SetBossState(lastSize);
    if (const auto game = Game_.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(true);
}

} // namespace Zumbrat
