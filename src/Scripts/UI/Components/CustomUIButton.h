#pragma once
// CustomUIButton: a press-and-release button for holding, not a selectable. A press of the
// primary button (or a finger) raises onClick at once; its release raises onUp, wherever the
// finger is by then (the event system sends the release to the pressed object). Other mouse
// buttons raise nothing, and there is no interactable state. The HUD's shoot button builds its
// hold from the two events.
#include "Platform/Scene/Behaviour.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/UiEvent.h"

class CustomUIButton : public Platform::Behaviour,
                       public Platform::UI::IPointerDownHandler,
                       public Platform::UI::IPointerUpHandler {
public:
    using ButtonClickedEvent = Platform::UI::UiEvent;
    // Declared for the button's users; nothing raises it.
    using ButtonUpEvent = Platform::UI::UiEvent;

    ButtonClickedEvent& onClick() { return m_OnClick; }
    ButtonClickedEvent& onUp() { return m_OnUp; }

    void OnPointerDown(Platform::UI::PointerEventData& aEventData) override;
    void OnPointerUp(Platform::UI::PointerEventData& aEventData) override;

    // Raises onClick as a press would.
    void Press() { m_OnClick.Invoke(); }

private:
    ButtonClickedEvent m_OnClick;
    ButtonClickedEvent m_OnUp;
};
