/*
 * Sets the not-equal stencil compare after the base image wakes.
 */
#include "Scripts/UI/CustomUI/CartoonMaskUI.h"

namespace Zumbrat {

void CartoonMaskUI::Awake() {
    Platform::UI::Image::Awake();
    SetStencilComp(kStencilCompNotEqual);
}

} // namespace Zumbrat
