/*
 * Assembles the level-playing systems when the scenario joins the engine. Among systems of equal
 * priority the order of the AddOwn lines is the only thing that sets the run order, so moving a
 * line changes which system sees another's results in the same frame.
 */
#include "Scripts/Systems/Gameplay.h"

#include "Scripts/Systems/BossBattleSystem.h"
#include "Scripts/Systems/BossSpawnSystem.h"
#include "Scripts/Systems/ClearSystem.h"
#include "Scripts/Systems/CollectItemSystem.h"
#include "Scripts/Systems/CorrectInputDataSystem.h"
#include "Scripts/Systems/FallTableSystem.h"
#include "Scripts/Systems/FindPickableSystem.h"
#include "Scripts/Systems/InitLevelSystem.h"
#include "Scripts/Systems/InstantEffectSystem.h"
#include "Scripts/Systems/InstantSoundSystem.h"
#include "Scripts/Systems/LookAtSystem.h"
#include "Scripts/Systems/MoveByPathSystem.h"
#include "Scripts/Systems/MoveCollectedItemSystem.h"
#include "Scripts/Systems/MovingSystem.h"
#include "Scripts/Systems/PathMovingSystem.h"
#include "Scripts/Systems/PickablesRemoveByLevelSystem.h"
#include "Scripts/Systems/ScalePlayerSystem.h"
#include "Scripts/Systems/UserInputSystem.h"

namespace Zumbrat {

Gameplay::Gameplay() : OwningScenario("Gameplay") {}

void Gameplay::AddedToEngine() {
    KivScenario::AddedToEngine();
    AddOwn<InstantSoundSystem>(100);
    AddOwn<InstantEffectSystem>(99);
    AddOwn<ClearSystem>(0);
    AddOwn<UserInputSystem>(0);
    AddOwn<CorrectInputDataSystem>(0);
    AddOwn<LookAtSystem>(0);
    AddOwn<MovingSystem>(0);
    AddOwn<FenwoldGames::PathMovingSystem>(0);
    // Runs after CollectItemSystem and MoveCollectedItemSystem, which are added later, so a target
    // assigned here reaches their per-frame work in the next frame.
    AddOwn<FindPickableSystem>(0);
    AddOwn<PickablesRemoveByLevelSystem>(0);
    AddOwn<CollectItemSystem>(0);
    AddOwn<MoveCollectedItemSystem>(0);
    AddOwn<ScalePlayerSystem>(0);
    // It has no per-frame step, so its place here affects only when it subscribes.
    AddOwn<FallTableSystem>(0);
    AddOwn<InitLevelSystem>(0);
    AddOwn<BossSpawnSystem>(0);
    AddOwn<BossBattleSystem>(0);
    AddOwn<MoveByPathSystem>(0);
}

} // namespace Zumbrat
