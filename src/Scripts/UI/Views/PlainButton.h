#pragma once
// The logical side of a screen's button: a click event, raised by Click() while the button is
// active and interactable. The view that owns it forwards the clicks of its canvas button here,
// so controllers and tests press the same button a pointer does.
#include "Platform/Events/Event.h"

namespace Zumbrat {

struct PlainButton {
    Platform::Event<> onClick;
    bool active = true;
    bool interactable = true;
    void Click() const {
        if (active && interactable) onClick();
    }
};

} // namespace Zumbrat
