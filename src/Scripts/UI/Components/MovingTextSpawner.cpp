/*
 * Shows each gain on the next label of a ring, with _lastActive holding the index of the label to
 * use next.
 */
#include "Scripts/UI/Components/MovingTextSpawner.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Scripts/UI/HudText.h"

namespace Zumbrat {

void MovingTextSpawner::Spawn(float aCount) {
    if (MovingTexts.empty()) {
        if (!_reportedEmpty) A::Error("No moving texts are set; gains are not shown.", "[MovingTextSpawner]", this);
        _reportedEmpty = true;
        return;
    }
    // MovingTexts is public and may have shrunk since the last call, so the index is checked again
    // before use.
    if (_lastActive >= static_cast<int>(MovingTexts.size())) _lastActive = 0;
    if (const auto& text = MovingTexts[static_cast<std::size_t>(_lastActive)]) {
        text->SetText(HudText::Popup(aCount)).Activate().Move();
    }
    // Moves on even past an empty slot, which therefore costs one gain and does not block the
    // ring.
    UpdateLast();
}

void MovingTextSpawner::UpdateLast() {
    ++_lastActive;
    if (_lastActive >= static_cast<int>(MovingTexts.size())) _lastActive = 0;
}

} // namespace Zumbrat
