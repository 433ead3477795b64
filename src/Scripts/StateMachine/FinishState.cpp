/*
 * Runs the won-level sequence entirely inside Enter, with no delayed call, so nothing is pending
 * when the machine leaves the state. The targets are null-checked separately: a missing player,
 * camera or screen skips its own step and the rest still runs.
 */
#include "Scripts/StateMachine/FinishState.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Core/Game.h"
#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/StaticData/HapticKind.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

namespace Zumbrat {

FinishState::FinishState() {
    Hivekit::Inject::KivInject::Inject(this);
    // The provider is looked up once, here, so Services must hold it before the state is created;
    // otherwise the win sound is skipped.
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

void FinishState::Enter() {
    const auto provider = _levelProvider.lock();
    const auto player = provider ? provider->Player() : Platform::Ref<Zumbrat::Player>();
    if (player && player->InstantSound_) player->InstantSound_->PlayAt(kWinSound);
    if (const auto game = _game.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(false);
    if (const auto hud = MenuController<GamePlayViewController>()) {
        hud->ResetShootHold();
        hud->Hide();
    }
    if (const auto complete = MenuController<CompleteViewController>()) {
        complete->SetLevelComlete(true);
        complete->Show();
    }
    HapticModule::PlayPreset(HapticPreset::MediumImpact);
}

} // namespace Zumbrat
