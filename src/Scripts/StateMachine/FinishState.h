#pragma once
// A won level: does nothing until the complete screen exists.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class FinishState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
