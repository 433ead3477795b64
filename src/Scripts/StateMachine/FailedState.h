#pragma once
// A failed level: the boss camera off, the HUD released with its failure vignette, and 1.75 s
// later the complete screen shown as lost with a medium haptic. Leaving the state before then
// cancels the screen, so it never opens over a later level.
#include "Libraries/Hivekit/Core/DelayedCall.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/StateMachine/IState.h"

#include <tuple>

namespace Zumbrat {

class Game;

class FailedState final : public IExitableState {
public:
    // From the failure to the complete screen.
    static constexpr float kCompleteDelay = 1.75f;


    // Injected, and held weakly: the machine and its states belong to the state manager, a
    // scene object, so strong handles to scene objects would close a cycle.
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { _game = aValue; }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&FailedState::SetGame)};

    FailedState();
    void Enter() override;
    void Exit() override;

private:
    Platform::WeakRef<Zumbrat::Game> _game;
    Hivekit::Core::DelayedCallPtr _showComplete;
};

} // namespace Zumbrat
