#pragma once
// Play: the lobby hidden, the touch stick and the HUD (in its play state) shown.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class PlayState final : public IState {
public:
    void Enter() override;
};

} // namespace Zumbrat
