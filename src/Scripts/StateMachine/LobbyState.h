#pragma once
// The lobby: the camera's play framing, the HUD hidden and set back to play, the lobby shown,
// the boss camera off (also when they already were).
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/StateMachine/IState.h"

#include <tuple>

namespace Zumbrat {

class Game;
class SimpleCameraController;

class LobbyState final : public IState {
public:
    // Injected, and held weakly: the machine and its states belong to the state manager, a
    // scene object, so strong handles to scene objects would close a cycle.
    void SetCameraController(Platform::Ref<SimpleCameraController> aValue) { _cameraController = aValue; }
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { _game = aValue; }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&LobbyState::SetCameraController),
                                               Hivekit::Inject::InjectProperty(&LobbyState::SetGame)};

    LobbyState();
    void Enter() override;

private:
    Platform::WeakRef<SimpleCameraController> _cameraController;
    Platform::WeakRef<Zumbrat::Game> _game;
};

} // namespace Zumbrat
