#pragma once
// The touch stick's screen: a touch area over the lower part of the screen holding the floating
// stick.
#include "Platform/Core/Ref.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/UI/Joystick/FixedFloatingJoystick.h"
#include "Scripts/UI/Views/ViewBase.h"

#include <tuple>

namespace Zumbrat {

class TouchStickView : public ViewBase {
public:
    Platform::Ref<FixedFloatingJoystick> Joystick;

    static constexpr auto kFields = std::tuple{Platform::Field{"Joystick", &TouchStickView::Joystick}};

    // The stick's own reset, then its initialiser: input zero, handle centred, ring hidden.
    void ResetJoystick() {
        if (!Joystick) return;
        Joystick->ResetJoystick();
        Joystick->Init();
    }
};

} // namespace Zumbrat
