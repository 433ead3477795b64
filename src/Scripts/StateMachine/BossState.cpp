/*
 * Prepares the boss fight from values read on entry. The constructor has the scene handles
 * injected and looks up the level provider; Enter then passes the creature's size and the item
 * count to the camera, the boss and the HUD. Where a piece is absent, its step is skipped or uses
 * 0, and the other steps still run.
 */
#include "Scripts/StateMachine/BossState.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Core/Game.h"
#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

namespace Zumbrat {

BossState::BossState() {
    Hivekit::Inject::KivInject::Inject(this);
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

int BossState::BossHealth(int aLastSize, int aLevelOnWin, int aItemsLeft, int aOwnHealth) {
    // With a winning size of 20 and 35 items left, a creature of size 20 gives 35 - 10 = 25, while
    // one of size 19 keeps the boss's own health.
    return aLastSize >= aLevelOnWin ? aItemsLeft - kItemsAboveHealth : aOwnHealth;
}

void BossState::Enter() {
    // The locked pointer keeps the provider alive until Enter returns.
    const auto provider = _levelProvider.lock();
    const auto player = provider ? provider->Player() : Platform::Ref<Zumbrat::Player>();
    const int lastSize = player && player->PickItemCollector ? player->PickItemCollector->LastSize : 0;
    const int itemsLeft = provider ? provider->ItemsLeft() : 0;
    if (const auto camera = _cameraController.Lock()) camera->SetBossState(lastSize);

    const auto stage = provider ? provider->BossStage() : Platform::Ref<Zumbrat::BossStage>();
    const auto boss = stage ? stage->Boss : Platform::Ref<Zumbrat::Boss>();
    const auto level = provider ? provider->LevelComponent() : Platform::Ref<Zumbrat::LevelComponent>();
    // This must come before the HUD update, which reads the health written here.
    if (boss && level && level->LevelExperienceConfig)
        boss->Health = BossHealth(lastSize, level->LevelExperienceConfig->LevelOnWin, itemsLeft, boss->Health);

    if (const auto hud = MenuController<GamePlayViewController>()) {
        hud->SetBossHealth(boss ? boss->Health : 0);
        hud->SetItemsCount(itemsLeft);
        hud->SetState(StateEnum::BossState);
    }
    if (const auto game = _game.Lock(); game && game->BossCamera) game->BossCamera->gameObject().SetActive(true);
}

} // namespace Zumbrat
