#include "Scripts/Systems/UpgardeSkillsService.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Systems/Menu.h"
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

void UpgardeSkillsService::Upgrade() {
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    if (!menu) return;
    if (const auto transition = menu->Get<TransitionController>()) transition->Hide();
}

} // namespace Zumbrat
