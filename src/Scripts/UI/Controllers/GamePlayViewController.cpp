#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Core/LevelManager.h"

namespace Zumbrat {

void GamePlayViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    if (LevelManager_) LevelManager_->EventFinishLoading.Add(this, &GamePlayViewController::Hide);
}

void GamePlayViewController::RemovedFromEngine() {
    if (!LevelManager_.IsEmpty()) LevelManager_->EventFinishLoading.Remove(this, &GamePlayViewController::Hide);
    LevelManager_.Reset();
}

} // namespace Zumbrat
