/*
 * Turns the held pointer into a stick reading and passes it to the Menu's touch stick. Update
 * derives the drag radius from the drawable and calls Read, which notes where the press began and
 * lets Map do the arithmetic. The press position carries over between frames, so Read has to see
 * the frame on which the pointer goes down.
 */
#include "Scripts/UI/Controllers/PointerStickInput.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Input/InputState.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Zumbrat {

StickReading PointerStickInput::Map(bool aHeld, glm::vec2 aPressPosition, glm::vec2 aCurrentPosition, float aRadius) {
    if (!aHeld) return {};
    // NaN compares false, so a broken radius also falls back to the floor.
    const float radius = aRadius >= kMinRadius ? aRadius : kMinRadius;
    // With a radius of 100, a drag of (30, 40) gives (0.3, 0.4) and stays; (300, 400) has length 5
    // and is scaled to (0.6, 0.8).
    glm::vec2 direction = (aCurrentPosition - aPressPosition) / radius;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Dividing just above 1 keeps partial tilt and avoids dividing by zero when the pointer has
    // not moved.
    if (length > 1.0f) direction /= length;
    return {direction, true};
}

float PointerStickInput::RadiusFor(glm::ivec2 aDrawableSize) {
    const int shorter = std::min(aDrawableSize.x, aDrawableSize.y);
    // A 1920 x 1080 drawable gives 0.12 * 1080 = 129.6 pixels; a zero-sized one gives the floor.
    return std::max(kMinRadius, kRadiusShare * static_cast<float>(shorter));
}

StickReading PointerStickInput::Read(const Platform::InputState& aInput, float aRadius) {
    if (aInput.GetPointerDown()) _pressPosition = aInput.pointerPosition();
    _last = Map(aInput.GetPointer(), _pressPosition, aInput.pointerPosition(), aRadius);
    return _last;
}

void PointerStickInput::Update(const Platform::InputState& aInput, glm::ivec2 aDrawableSize) {
    // Runs before the Menu check, so a press made while there is no Menu is still remembered.
    const StickReading reading = Read(aInput, RadiusFor(aDrawableSize));
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    if (!menu) return;

    if (aInput.GetPointerDown()) {
        const auto lobby = menu->GetController<LobbyViewController>();
        // A press on the shown lobby is a press of its tap-to-play button, which the lobby
        // tutorial may have put away.
        if (lobby && lobby->IsVisible() && lobby->StateManager_ &&
            lobby->StateManager_->CurrentStateName() == StateEnum::LobbyState)
            lobby->View()->TapToPlayButton.Click();
    }
    if (const auto stick = menu->GetController<TouchStickController>()) stick->SetInput(reading.direction, reading.touched);
}

} // namespace Zumbrat
