#pragma once
// Play: shows nothing until the screens exist.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class PlayState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
