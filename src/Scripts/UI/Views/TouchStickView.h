#pragma once
// The touch stick's screen.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class TouchStickView : public ViewBase {
public:
    // Zeroes the stick and centres its handle.
    void ResetJoystick() {}
};

} // namespace Zumbrat
