#pragma once
// CartoonMaskUI: an image that draws only outside the stencil a mask wrote, an inverted mask (the
// lobby's cut-out around the tutorial hand). The original handed the canvas a fresh copy of its
// material with "_StencilComp" 6 (not equal) each time it was asked, and never freed the copies;
// here the compare is a render-state flag of the image, set once when it wakes, so nothing is
// copied.
#include "Platform/Serialization/Field.h"
#include "Platform/UI/Image.h"

namespace Zumbrat {

class CartoonMaskUI : public Platform::UI::Image {
public:
    // The engine's "_StencilComp" for not equal.
    static constexpr float kStencilCompNotEqual = 6.0f;

    static constexpr auto kFields = Platform::UI::Image::kFields;

    void Awake() override;
};

} // namespace Zumbrat
