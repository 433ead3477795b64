#pragma once
// InputData: the stick input an entity walks by. The input system writes it from the touch
// stick; the movement system reads it one frame later.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class InputData : public Platform::Behaviour {
public:
    // The stick is held. Stored for whoever wants it; walking uses only Direction.
    bool IsTouched = false;
    // The stick's x and y; (0, 0) exactly while released. x walks along world x, y along world z.
    Platform::Vector2 Direction{0.0f, 0.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"IsTouched", &InputData::IsTouched},
        Platform::Field{"Direction", &InputData::Direction},
    };
};

} // namespace Zumbrat
