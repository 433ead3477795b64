#pragma once
// MovePath: a straight path between two points that path movers travel.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MovePath : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> StartPoint;
    Platform::Ref<Platform::Transform> EndPoint;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"StartPoint", &MovePath::StartPoint},
        Platform::Field{"EndPoint", &MovePath::EndPoint},
    };
};

} // namespace Zumbrat
