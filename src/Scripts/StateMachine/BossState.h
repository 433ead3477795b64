#pragma once
// The boss fight: the gameplay camera moves to its boss pose and the boss camera comes on. The
// fight itself and its HUD come with the boss fight.
#include "Scripts/StateMachine/IState.h"

#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class Game;
class LevelProvider;
class SimpleCameraController;

class BossState final : public IState {
public:
    // Injects its properties and looks the level provider up.
    BossState();
    void Enter() override;

    Platform::Ref<SimpleCameraController> CameraController;
    // Game holds the state manager, which owns this state: held weakly, so the two never keep
    // each other alive.
    Platform::WeakRef<Zumbrat::Game> Game_;
    void SetCameraController(Platform::Ref<SimpleCameraController> aValue) { CameraController = std::move(aValue); }
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { Game_ = std::move(aValue); }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&BossState::SetCameraController),
                                               Hivekit::Inject::InjectProperty(&BossState::SetGame)};

private:
    std::weak_ptr<LevelProvider> _levelProvider;
};

} // namespace Zumbrat
