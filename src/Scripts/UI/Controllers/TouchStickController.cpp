/*
 * Owns the stick's view and reads the direction from its joystick on request, with no copy kept
 * here. Without a view the calls do nothing or report zero, so callers need no check of their own.
 */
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

Platform::Vector2 TouchStickController::Direction() const {
    if (!_view || !_view->Joystick) return Platform::Vector2(0.0f);
    return _view->Joystick->Direction();
}

bool TouchStickController::IsTouched() const {
    const Platform::Vector2 direction = Direction();
    // Compares squared lengths to avoid a root; the limit is a length of about 0.00001. A finger
    // resting exactly at zero direction therefore counts as not touched.
    return direction.x * direction.x + direction.y * direction.y >= kZeroSqrMagnitude;
}

void TouchStickController::ResetJoystick() {
    if (_view) _view->ResetJoystick();
}

bool TouchStickController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
