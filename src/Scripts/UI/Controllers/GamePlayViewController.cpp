#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/GamePlayView.h"

namespace Zumbrat {

void GamePlayViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<GamePlayView>(Game_, kViewPath);
    if (_view) _view->Hide();
    if (LevelManager_) LevelManager_->EventFinishLoading.Add(this, &GamePlayViewController::Hide);
    if (_view) {
        if (const auto entity = _view->GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
        _view->OnShoot.Add(this, &GamePlayViewController::Shoot);
    }
}

void GamePlayViewController::RemovedFromEngine() {
    if (_view) _view->OnShoot.Remove(this, &GamePlayViewController::Shoot);
    _view.Reset();
    if (!LevelManager_.IsEmpty()) LevelManager_->EventFinishLoading.Remove(this, &GamePlayViewController::Hide);
    LevelManager_.Reset();
}

void GamePlayViewController::Show() {
    if (_view) _view->Show();
}

void GamePlayViewController::Hide() {
    if (_view) _view->Hide();
}

bool GamePlayViewController::IsVisible() const { return ViewShown(_view); }

void GamePlayViewController::ShowMoveTutor(bool aVisible) {
    if (_view) GamePlayView::SetPanel(_view->TutorMoveView, aVisible);
}

bool GamePlayViewController::IsMoveTutorVisible() const { return _view && GamePlayView::PanelActive(_view->TutorMoveView); }

} // namespace Zumbrat
