#pragma once
// ItemDrop: one weighted choice of an item dropper: the pick-item template (its name names the
// pool), its weight and how many copies one drop scatters.
#include "Platform/Core/Ref.h"
#include "Platform/Resources/Template.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

struct ItemDrop {
    float weight = 0.0f;
    int count = 0;
    Platform::Ref<Platform::Template> itemRef;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"weight", &ItemDrop::weight},
        Platform::Field{"count", &ItemDrop::count},
        Platform::Field{"itemRef", &ItemDrop::itemRef},
    };
};

} // namespace Zumbrat
