/*
 * Turns pointer events into one stored input vector and a matching handle position. A press is
 * handled as a drag, so steering starts without any movement, and both the set-up and the release
 * end in the same zeroing step. Screen points are converted either into the background's space,
 * for steering, or into this object's own rect, for placing the background.
 */
#include "Scripts/UI/Joystick/Joystick.h"

#include "Platform/Math/Rect.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Joystick/JoystickInput.h"

namespace {

const Platform::Vector2 kCentre{0.5f, 0.5f};

} // namespace

void Joystick::Start() {
    if (background) background->setPivot(kCentre);
    if (handle) {
        handle->setAnchorMin(kCentre);
        handle->setAnchorMax(kCentre);
        handle->setPivot(kCentre);
    }
    Init();
}

void Joystick::OnPointerDown(Platform::UI::PointerEventData& aEventData) { OnDrag(aEventData); }

void Joystick::OnInitializePotentialDrag(Platform::UI::PointerEventData& aEventData) {
    aEventData.useDragThreshold = false;
}

void Joystick::OnDrag(Platform::UI::PointerEventData& aEventData) {
    if (!background) return;
    // One walk up the background's parents for both its matrix and its rect.
    const Platform::UI::RectTransform::Layout layout = background->layout();
    Platform::Vector2 local{0.0f};
    // When the point cannot be converted, the last input and handle position stay in force.
    if (!Platform::UI::RectTransform::ScreenPointToLocalPoint(layout, aEventData.position, local)) return;
    const Platform::Rect area = layout.rect;
    // The offset from the ring's centre, whatever its pivot.
    const Platform::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    const float radius = area.width * 0.5f;
    // With a background 200 wide the radius is 100: an offset of (300, 400) gives (3, 4), of
    // length 5, so the input is (0.6, 0.8) and the handle sits at (60, 80) for a HandleRange of 1.
    _input = JoystickInput::FromOffset(local - centre, radius, DeadZone, axisOptions);
    if (handle) handle->setAnchoredPosition(JoystickInput::HandlePosition(_input, radius, HandleRange));
}

void Joystick::OnPointerUp(Platform::UI::PointerEventData& aEventData) {
    (void)aEventData;
    Init();
}

void Joystick::Init() {
    _input = Platform::Vector2(0.0f);
    if (handle) handle->setAnchoredPosition(Platform::Vector2(0.0f));
}

Platform::UI::RectTransform* Joystick::BaseRect() const {
    const auto rect = GetComponent<Platform::UI::RectTransform>();
    return rect.GetIfAlive();
}

Platform::Vector2 Joystick::ScreenPointToAnchoredPosition(Platform::Vector2 aScreenPoint) const {
    const Platform::UI::RectTransform* base = BaseRect();
    if (!base) return Platform::Vector2(0.0f);
    Platform::Vector2 local{0.0f};
    // Failure gives the same zero as a point exactly on the anchor, so callers cannot tell them
    // apart.
    if (!base->ScreenPointToLocalPoint(aScreenPoint, local)) return Platform::Vector2(0.0f);
    const Platform::Rect area = base->rect();
    // From the rect's lower-left corner to the background's anchor point.
    const Platform::Vector2 anchor = background ? background->anchorMin() : Platform::Vector2(0.0f);
    // For a 200 by 100 rect starting at (-100, -50), local (0, 0) gives (100, 50) with the anchor
    // at (0, 0), and (0, 0) with it at (0.5, 0.5).
    return local - Platform::Vector2(area.x, area.y) - anchor * Platform::Vector2(area.width, area.height);
}
