#include "Scripts/UI/Controllers/TouchStickController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/TouchStickView.h"

namespace Zumbrat {

void TouchStickController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<TouchStickView>(Game_, kViewPath);
    if (_view) _view->Hide();
}

void TouchStickController::RemovedFromEngine() { _view.Reset(); }

void TouchStickController::Show() {
    if (_view) _view->Show();
}

void TouchStickController::Hide() {
    if (_view) _view->Hide();
}

void TouchStickController::ResetJoystick() {
    SetInput(Platform::Vector2(0.0f), false);
    if (_view) _view->ResetJoystick();
}

bool TouchStickController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
