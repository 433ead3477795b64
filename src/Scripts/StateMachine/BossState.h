#pragma once
// The boss fight: does nothing until the boss fight exists.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class BossState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
