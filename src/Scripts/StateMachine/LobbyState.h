#pragma once
// The lobby: shows nothing until the screens and the gameplay camera exist.
#include "Scripts/StateMachine/IState.h"

namespace Zumbrat {

class LobbyState final : public IState {
public:
    void Enter() override {}
};

} // namespace Zumbrat
