/*
 * Turns pointer events into clicks and keeps the target graphic's tint in step with the button's
 * state. A left press sets the held flag, a release clears it, and a click goes through the same
 * Press that code can call. ApplyTint works the colour out from the current flags each time, so no
 * handler has to know the previous tint.
 */
#include "Platform/UI/Button.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {
namespace {

// Alpha is scaled too: with a multiplier of 0.5, a grey of 0.78 at alpha 1 becomes 0.39 at alpha
// 0.5.
Color Scaled(const Color& aColor, float aMultiplier) {
    return Color{aColor.r * aMultiplier, aColor.g * aMultiplier, aColor.b * aMultiplier, aColor.a * aMultiplier};
}

} // namespace

void Button::setInteractable(bool aInteractable) {
    if (_interactable == aInteractable) return;
    _interactable = aInteractable;
    if (!_interactable) _pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& aEventData) {
    if (aEventData.button != PointerButton::Left || !IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& aEventData) {
    // Not gated by IsInteractable, so a button locked while held still drops its pressed flag.
    if (aEventData.button != PointerButton::Left) return;
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& aEventData) {
    if (aEventData.button != PointerButton::Left) return;
    Press();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (!targetGraphic) return;
    if (transition != Transition::ColorTint) {
        targetGraphic->setStateTint(Color{1.0f, 1.0f, 1.0f, 1.0f});
        return;
    }
    const bool interactable = _interactable && (!HasGameObject() || CanvasGroup::InteractableAt(gameObject()));
    // Disabled wins over pressed, since a canvas group can lock the button while it is held.
    const Color& state = !interactable ? colors.disabledColor : _pressed ? colors.pressedColor : colors.normalColor;
    targetGraphic->setStateTint(Scaled(state, colors.colorMultiplier));
}

} // namespace Platform::UI
