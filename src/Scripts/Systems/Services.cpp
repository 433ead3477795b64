/*
 * Builds the game's services as the scenario joins the engine, the record keeper first and the
 * wallet last.
 */
#include "Scripts/Systems/Services.h"

#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/TaskService.h"
#include "Scripts/Systems/UpgardeSkillsService.h"
#include "Scripts/Systems/WalletService.h"

namespace Zumbrat {

Services::Services() : OwningScenario("Services") {}

void Services::AddedToEngine() {
    KivScenario::AddedToEngine();
    AddOwn<SaveLoadService>(0);
    AddOwn<TaskService>(0);
    AddOwn<ProgressService>(0);
    AddOwn<LevelProvider>(0);
    AddOwn<LevelTimeService>(0);
    // Must stay ahead of WalletService: this service raises the bought level, and the wallet then
    // charges for the level below it.
    AddOwn<UpgardeSkillsService>(0);
    AddOwn<WalletService>(0);
}

} // namespace Zumbrat
