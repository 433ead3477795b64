#pragma once
// MoverByPath: a prop that runs along a chain of points once started. These are its settings;
// the run itself belongs to the path walking system.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MoverByPath : public Platform::Behaviour {
public:
    bool CanMove = false;
    // Upper bound of the random start delay, seconds.
    float MaxDelayForRun = 1.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CanMove", &MoverByPath::CanMove},
        Platform::Field{"MaxDelayForRun", &MoverByPath::MaxDelayForRun},
    };

    // The walker runs off in panic (the creature reached size 13). Until the path walking
    // exists it only counts.
    void Panick() { ++_panicks; }
    int Panicks() const { return _panicks; }

private:
    int _panicks = 0;
};

} // namespace Zumbrat
