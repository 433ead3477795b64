#pragma once
// A failed level: does nothing until the complete screen exists.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class FailedState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
