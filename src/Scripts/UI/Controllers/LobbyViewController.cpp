#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/StateMachine/StateManager.h"

namespace Zumbrat {

void LobbyViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    // The settings button is wired a moment after set-up; there is no button to wire yet.
    Hivekit::Core::KivDelayed::Call(0.1f, [] {});
}

void LobbyViewController::Show() {
    _visible = true;
    OnShow();
}

void LobbyViewController::StartGame() {
    if (StateManager_) StateManager_->ChangeState(StateEnum::PlayState);
    OnTapToStartClicked();
}

} // namespace Zumbrat
