/*
 * Turns left-button presses and releases into two events, each raised directly from its handler
 * without checking that a press came first.
 */
#include "Scripts/UI/Components/CustomUIButton.h"

#include "Platform/UI/PointerEventData.h"

void CustomUIButton::OnPointerDown(Platform::UI::PointerEventData& aEventData) {
    if (aEventData.button != Platform::UI::PointerButton::Left) return;
    m_OnClick.Invoke();
}

void CustomUIButton::OnPointerUp(Platform::UI::PointerEventData& aEventData) {
    if (aEventData.button != Platform::UI::PointerButton::Left) return;
    m_OnUp.Invoke();
}
