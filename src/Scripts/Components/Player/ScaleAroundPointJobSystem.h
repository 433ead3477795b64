#pragma once
// ScaleAroundPointJobSystem: the creature's growth rescales the world around a pivot. These are
// its settings; the rescale job itself belongs to growth.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class ScaleAroundPointJobSystem : public Platform::Behaviour {
public:
    // The transform that is rescaled.
    Platform::Ref<Platform::Transform> target;
    // The pivot that stays where it is.
    Platform::Ref<Platform::Transform> point;
    // The scale asked for by the last growth.
    Platform::Vector3 NewScale{0.0f};
    // Seconds of a smooth rescale.
    float duration = 0.35f;
    // The target's scale when the scene starts: the base of the growth formula.
    Platform::Vector3 InitialScale{0.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"target", &ScaleAroundPointJobSystem::target},
        Platform::Field{"point", &ScaleAroundPointJobSystem::point},
        Platform::Field{"duration", &ScaleAroundPointJobSystem::duration},
    };
};

} // namespace Zumbrat
