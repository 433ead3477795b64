#pragma once
// Mask: clips the subtree to the shape of the graphic on the same object. The UI pass draws that
// graphic into the stencil buffer (incrementing it, one level per nested mask), draws the
// children where the buffer equals the depth, then takes the shape out again. showMaskGraphic
// false writes the shape without colour. Pointers outside the mask's rect miss its children.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Platform::UI {

class Mask : public Behaviour {
public:
    static constexpr Family kFamily = Family::Mask;
    Mask() { SetFamily(kFamily); }

    bool showMaskGraphic = true;

    static constexpr auto kFields = std::tuple{
        Field{"showMaskGraphic", &Mask::showMaskGraphic},
    };
};

} // namespace Platform::UI
