#include "Scripts/UI/Controllers/WalletViewController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/WalletView.h"

namespace Zumbrat {

void WalletViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<WalletView>(Game_, kViewPath);
}

void WalletViewController::Show() {
    if (_view) _view->Show();
}

void WalletViewController::Hide() {
    if (_view) _view->Hide();
}

bool WalletViewController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
