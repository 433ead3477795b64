#pragma once
// Pickable: an edible prop. Its size class decides which creature may take it; its experience
// is what eating it is worth. The flight fields are filled when the prop is fired at the boss.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Pickable : public Platform::Behaviour {
public:
    // A creature of size level L takes props with Size <= L.
    int Size = 0;
    float Experience = 1.0f;
    // Uniform scale while flying at the boss.
    float ShootScale = 2.0f;
    // Taken by a collector slot; never cleared again.
    bool IsBusy = false;
    bool OutlineVisible = false;

    // The flight at the boss.
    float Duration = 0.0f;
    float Timer = 0.0f;
    Platform::Vector3 StartPosition{0.0f};
    Platform::Vector3 EndPosition{0.0f};
    Platform::AnimationCurve AnimationCurve;
    float YOffset = 0.0f;
    float XOffset = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Size", &Pickable::Size},
        Platform::Field{"Experience", &Pickable::Experience},
        Platform::Field{"ShootScale", &Pickable::ShootScale},
    };
};

} // namespace Zumbrat
