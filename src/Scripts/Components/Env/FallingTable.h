#pragma once
// FallingTable: a table that tips over once the creature reaches a size level. FallTableSystem
// decides when; Fall() turns the table's world X angle to Angle over RotateDuration, the
// shortest way, keeping its Y and Z angles. The turn is a tween on the table's transform, so it
// ends quietly when the table is unloaded mid-fall.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class FallingTable : public Platform::Behaviour {
public:
    // X Euler angle at the end of the fall, degrees.
    float Angle = 28.18f;
    // Seconds of the fall.
    float RotateDuration = 1.0f;
    // Size level whose collections make it fall (0 never does: size levels start at 1).
    int LevelToActivate = 0;
    // Set once the table has fallen.
    bool Activated = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Angle", &FallingTable::Angle},
        Platform::Field{"RotateDuration", &FallingTable::RotateDuration},
        Platform::Field{"LevelToActivate", &FallingTable::LevelToActivate},
        Platform::Field{"Activated", &FallingTable::Activated},
    };

    void Fall();
};

} // namespace Zumbrat
