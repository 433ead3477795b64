#pragma once
// Time-up: the stick is released and hidden and the HUD shows the boss. In a tutorial level, or
// when the bonus time was already granted in this level, the creature jumps to the boss arena
// 1.5 s later; otherwise the HUD offers the bonus and the jump follows 1.5 s after its "no
// thanks".
//
// The jump: analytics (LevelComplete, boss_start), the character controller off, the legs
// frozen, the creature rises 20 in 0.5 s, then its leg ends rise 20 in 0.5 s, and when that
// ends the creature lands at the arena (0, 10000, 0) with its feet on random target points, the
// boss spawns and the boss fight starts. The leg tweens are made before the landing's delayed
// call in the same callback, so in the frame both end the legs reach their top first and the
// landing then puts them down.
//
// Leaving the state kills whatever of the jump is still pending and takes the offer's action
// off the HUD, so nothing of it reaches a later level.
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/StateMachine/IState.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class LevelProvider;
class LevelTimeService;
class Player;
class SimpleCameraController;
class StateManager;

class TimeUpState final : public IExitableState, public std::enable_shared_from_this<TimeUpState> {
public:
    static constexpr float Height = 20.0f;
    static constexpr float Duration = 0.5f;
    static constexpr float Delay = 1.5f;


    // Injects and looks up the level provider and the level timer in Services.
    // Injected, and held weakly: the machine and its states belong to the state manager, a
    // scene object, so strong handles to scene objects would close a cycle.
    void SetCameraController(Platform::Ref<SimpleCameraController> aValue) { _cameraController = aValue; }
    void SetStateManager(Platform::Ref<Zumbrat::StateManager> aValue) { _stateManager = aValue; }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&TimeUpState::SetCameraController),
                                               Hivekit::Inject::InjectProperty(&TimeUpState::SetStateManager)};

    TimeUpState();
    void Enter() override;
    void Exit() override;

    // The steps of the jump, in their order.
    void JumpPlayer();
    void MoveEndPointsUp();
    void SetPlayerBossBattlePosition();
    void MoveEndPointsDown();

private:
    Platform::WeakRef<SimpleCameraController> _cameraController;
    Platform::WeakRef<Zumbrat::StateManager> _stateManager;
    void StartJumpAfterDelay();

    std::weak_ptr<LevelProvider> _levelProvider;
    std::weak_ptr<LevelTimeService> _levelTimeService;
    Platform::Ref<Zumbrat::Player> _player;
    Platform::Tween _jumpCall;
    Platform::Tween _jumpTween;
    std::vector<Platform::Tween> _legTweens;
    Platform::Tween _landCall;
};

} // namespace Zumbrat
