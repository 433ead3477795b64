#pragma once
// FallingTable: a table that tips over once the creature reaches a size level. These are its
// settings; the fall itself belongs to the falling-table system.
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
    int LevelToActivate = 0;
    bool Activated = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Angle", &FallingTable::Angle},
        Platform::Field{"RotateDuration", &FallingTable::RotateDuration},
        Platform::Field{"LevelToActivate", &FallingTable::LevelToActivate},
        Platform::Field{"Activated", &FallingTable::Activated},
    };
};

} // namespace Zumbrat
