#pragma once
// A won level: the win sound, the boss camera off, the HUD released and hidden, the complete
// screen shown as won, a medium haptic.
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/StateMachine/IState.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class Game;
class LevelProvider;

class FinishState final : public IState {
public:
    // The creature's win clip.
    static constexpr int kWinSound = 5;


    // Injected, and held weakly: the machine and its states belong to the state manager, a
    // scene object, so strong handles to scene objects would close a cycle.
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { _game = aValue; }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&FinishState::SetGame)};

    FinishState();
    void Enter() override;

private:
    Platform::WeakRef<Zumbrat::Game> _game;
    std::weak_ptr<LevelProvider> _levelProvider;
};

} // namespace Zumbrat
