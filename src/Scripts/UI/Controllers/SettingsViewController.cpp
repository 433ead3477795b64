/*
 * Creates the settings view hidden and leads back to the lobby when it closes. The close button is
 * bound to Hide, so a click and a direct call take the same path.
 */
#include "Scripts/UI/Controllers/SettingsViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Views/SettingsView/SettingsView.h"

namespace Zumbrat {

void SettingsViewController::AddedToEngine() {
    // Injection comes first because creating the view uses Game_.
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<SettingsView>(Game_, kViewPath);
    if (!_view) return;
    _view->Hide();
    _view->CloseButton.onClick.Add(this, &SettingsViewController::Hide);
}

void SettingsViewController::RemovedFromEngine() {
    // The handler is taken off while the view reference is still held; after the reset the button
    // is out of reach.
    if (_view) _view->CloseButton.onClick.Remove(this, &SettingsViewController::Hide);
    _view.Reset();
}

void SettingsViewController::Show() {
    if (!_view) return;
    _view->Show();
    _view->SetVersion("Version " + (Game_ ? Game_->Version : std::string()));
}

void SettingsViewController::Hide() {
    if (_view) _view->Hide();
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    // The lobby is shown even when this controller has no view.
    if (const auto lobby = menu ? menu->Get<LobbyViewController>() : nullptr) lobby->Show();
}

bool SettingsViewController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
