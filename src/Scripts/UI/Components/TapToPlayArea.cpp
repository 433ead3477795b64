/*
 * Forwards clicks on the object's own UI button to the lobby view's button, listening from Awake
 * until OnDestroy.
 */
#include "Scripts/UI/Components/TapToPlayArea.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Scripts/UI/Views/LobbyView/LobbyView.h"

namespace Zumbrat {

void TapToPlayArea::Awake() {
    if (const auto button = GetComponent<Platform::UI::Button>()) {
        button->onClick.AddListener(this, &TapToPlayArea::Tapped);
        _wired = true;
    }
}

void TapToPlayArea::OnDestroy() {
    // Only a listener that was really added is removed.
    if (!_wired) return;
    if (const auto button = GetComponent<Platform::UI::Button>()) button->onClick.RemoveListener(this, &TapToPlayArea::Tapped);
    _wired = false;
}

void TapToPlayArea::Tapped() {
    // The lobby is looked up on each tap; with none among the parents, the tap does nothing.
    if (const auto lobby = gameObject().GetComponentInParent<LobbyView>()) lobby->TapToPlayButton.Click();
}

} // namespace Zumbrat
