#pragma once
// MovingPath: the chain of points a path walker runs along once it panics. The points are
// expected to share the walker's parent space (the walker compares local positions).
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class MovingPath : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::Transform>> Points;
    // Colour of the guide line between the points (editor display only).
    Platform::Color Color{0.0f, 1.0f, 0.0f, 1.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Points", &MovingPath::Points},
        Platform::Field{"Color", &MovingPath::Color},
    };
};

} // namespace Zumbrat
