#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/GamePlayView.h"

#include <algorithm>

namespace Zumbrat {

void GamePlayViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<GamePlayView>(Game_, kViewPath);
    if (_view) _view->Hide();
    if (LevelManager_) LevelManager_->EventFinishLoading.Add(this, &GamePlayViewController::ResetLevelState);
    if (_view) {
        if (const auto entity = _view->GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
        _view->OnShoot.Add(this, &GamePlayViewController::Shoot);
    }
}

void GamePlayViewController::RemovedFromEngine() {
    if (_view) _view->OnShoot.Remove(this, &GamePlayViewController::Shoot);
    _view.Reset();
    if (!LevelManager_.IsEmpty()) LevelManager_->EventFinishLoading.Remove(this, &GamePlayViewController::ResetLevelState);
    LevelManager_.Reset();
}

void GamePlayViewController::Show() {
    if (_view) _view->Show();
    _calls.push_back("Show");
}

void GamePlayViewController::Hide() {
    if (_view) _view->Hide();
    _calls.push_back("Hide");
}

void GamePlayViewController::ResetLevelState() {
    Hide();
    _bossPrepare = false;
    _failed = false;
    _shootHold = false;
}

float GamePlayViewController::HealthPercent(int aHealth, int aRange) {
    if (aRange <= 0) return aHealth > 0 ? 100.0f : 0.0f;
    const float percent = static_cast<float>(aHealth) / static_cast<float>(aRange) * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

bool GamePlayViewController::IsVisible() const { return ViewShown(_view); }

void GamePlayViewController::ShowMoveTutor(bool aVisible) {
    if (_view) GamePlayView::SetPanel(_view->TutorMoveView, aVisible);
}

bool GamePlayViewController::IsMoveTutorVisible() const { return _view && GamePlayView::PanelActive(_view->TutorMoveView); }

} // namespace Zumbrat
