/*
 * Passes show and hide requests to the cover's view and relays its completion hooks to this
 * controller's event and stored callback. Calls made without a view leave everything as it is.
 */
#include "Scripts/UI/Controllers/TransitionController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/TransitionView.h"

namespace Zumbrat {

void TransitionController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<TransitionView>(Game_, kViewPath);
}

void TransitionController::RemovedFromEngine() {
    // The object is destroyed before the reset, since the view reference is the way to reach it.
    if (_view) Platform::Object::Destroy(_view->gameObjectRef());
    _view.Reset();
}

TransitionController& TransitionController::Show(float aDelay) {
    // Returning the controller even without a view keeps chained calls valid.
    if (!_view) return *this;
    // Handed over before the view is told to show, so the hook is in place first. It captures this
    // controller by pointer and must not be run after the controller is gone.
    _view->OnShowComplete([this] { ShowFinished(); });
    _view->Show(aDelay);
    return *this;
}

void TransitionController::Hide() {
    if (!_view) return;
    _view->OnHideComplete([this] { HideFinished(); });
    _view->HideView();
}

TransitionController& TransitionController::ShowPreloader(bool aVisible) {
    (void)aVisible;
    A::Assert(!_view || !_view->preloader, "No preloader in the Transition screen.");
    return *this;
}

TransitionController& TransitionController::ShowPreloaderImmediately(bool aVisible) { return ShowPreloader(aVisible); }

bool TransitionController::IsVisible() const { return ViewShown(_view); }

void TransitionController::ShowFinished() {
    EventShowComplete();
    _finishShowingCallback.Invoke();
}

void TransitionController::HideFinished() {
    EventHideComplete();
    _finishHidingCallback.Invoke();
}

} // namespace Zumbrat
