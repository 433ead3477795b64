#pragma once
// ShootComponent: where the creature's shots at the boss start and the arc they fly.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace FenwoldGames {

// One shoot point: offsets of a shot's flight.
struct ShootPointData {
    Platform::Vector3 Position{0.0f};
    float YOffset = 0.0f;
    float XOffset = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"YOffset", &ShootPointData::YOffset},
        Platform::Field{"XOffset", &ShootPointData::XOffset},
    };
};

} // namespace FenwoldGames

namespace Zumbrat {

class ShootComponent : public Platform::Behaviour {
public:
    // A random entry of ShootDatas (the framework's list pick; an empty list gives an all-zero
    // entry), returned as a copy with Position set to the world position of ShootPoint (the
    // creature's position when there is none). The list itself is never written.
    FenwoldGames::ShootPointData GetShootPoint() const;

    Platform::AnimationCurve AnimationCurve;
    Platform::Ref<Platform::Transform> ShootPoint;
    std::vector<FenwoldGames::ShootPointData> ShootDatas;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"AnimationCurve", &ShootComponent::AnimationCurve},
        Platform::Field{"ShootPoint", &ShootComponent::ShootPoint},
        Platform::Field{"ShootDatas", &ShootComponent::ShootDatas},
    };
};

} // namespace Zumbrat
