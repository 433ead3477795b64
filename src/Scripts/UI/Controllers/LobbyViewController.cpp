#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/LobbyView.h"

namespace Zumbrat {

void LobbyViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<LobbyView>(Game_, kViewPath);
    if (_view) {
        _view->Hide();
        if (const auto entity = _view->GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
    }
    // The settings button is wired a moment after set-up; there is no button to wire yet.
    Hivekit::Core::KivDelayed::Call(0.1f, [] {});
}

void LobbyViewController::Show() {
    if (_view) _view->Show();
    OnShow();
}

void LobbyViewController::Hide() {
    if (_view) _view->Hide();
}

bool LobbyViewController::IsVisible() const { return ViewShown(_view); }

void LobbyViewController::StartGame() {
    if (StateManager_) StateManager_->ChangeState(StateEnum::PlayState);
    OnTapToStartClicked();
}

} // namespace Zumbrat
