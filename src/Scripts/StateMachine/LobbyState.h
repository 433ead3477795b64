#pragma once
// The lobby: the gameplay camera follows the creature in its play pose and the boss camera is
// off. The screens it shows come with the screens.
#include "Scripts/StateMachine/IState.h"

#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"

#include <tuple>

namespace Zumbrat {

class Game;
class SimpleCameraController;

class LobbyState final : public IState {
public:
    // Injects its properties.
    LobbyState();
    void Enter() override;

    Platform::Ref<SimpleCameraController> CameraController;
    // Game holds the state manager, which owns this state: held weakly, so the two never keep
    // each other alive.
    Platform::WeakRef<Zumbrat::Game> Game_;
    void SetCameraController(Platform::Ref<SimpleCameraController> aValue) { CameraController = std::move(aValue); }
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { Game_ = std::move(aValue); }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&LobbyState::SetCameraController),
                                               Hivekit::Inject::InjectProperty(&LobbyState::SetGame)};
};

} // namespace Zumbrat
