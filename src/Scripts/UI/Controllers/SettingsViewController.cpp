#include "Scripts/UI/Controllers/SettingsViewController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/SettingsView.h"

namespace Zumbrat {

void SettingsViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<SettingsView>(Game_, kViewPath);
    if (_view) _view->Hide();
}

void SettingsViewController::Show() {
    if (_view) _view->Show();
}

void SettingsViewController::Hide() {
    if (_view) _view->Hide();
}

bool SettingsViewController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
