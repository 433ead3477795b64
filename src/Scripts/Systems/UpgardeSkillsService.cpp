#include "Scripts/Systems/UpgardeSkillsService.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Configs/PlayerUpgradeConfig.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/TransitionController.h"

namespace Zumbrat {

void UpgardeSkillsService::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    if (LevelManager_) LevelManager_->EventFinishLoading.Add(this, &UpgardeSkillsService::Upgrade);
}

void UpgardeSkillsService::RemovedFromEngine() {
    if (!LevelManager_.IsEmpty()) LevelManager_->EventFinishLoading.Remove(this, &UpgardeSkillsService::Upgrade);
    LevelManager_.Reset();
}

void UpgardeSkillsService::SetTime() {
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto timer = services ? services->Get<LevelTimeService>() : nullptr;
    if (!timer) return;
    const auto game = Platform::SceneManager::FindObjectOfType<Game>();
    const bool hasConfig = game && game->PlayerUpgradeConfig_;
    timer->SetTime(hasConfig ? game->PlayerUpgradeConfig_->TimeLevelBase : LevelTimeService::kDefaultLevelTime);
}

void UpgardeSkillsService::Upgrade() {
    SetTime();
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    if (!menu) return;
    if (const auto transition = menu->Get<TransitionController>()) transition->Hide();
}

} // namespace Zumbrat
