#pragma once
// Time-up with the jump to the boss arena: does nothing until the timer and the boss fight exist.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class TimeUpState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
