#pragma once
// A plain button of the screens whose templates do not carry canvas controls yet: a click event,
// raised by Click() while the button is active and interactable.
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
