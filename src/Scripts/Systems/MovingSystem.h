#pragma once
// MovingSystem: walks every moving entity by its input, in every game state. Per entity and
// frame it turns the model towards the walking direction, drives the legs, tilts the ground
// transform towards the ground under it, moves the character controller (pressed down by the
// gravity term, scaled by Speed like the walk) and keeps the look point on the ground. In play,
// four seconds without input show the move hint; input hides it again.
#include "Scripts/Nodes/MovingNode.h"
#include "Scripts/StateMachine/StateManager.h"

#include "Libraries/Hivekit/Core/DelayedCall.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class GamePlayViewController;

class MovingSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    // Seconds without input in play before the move hint shows.
    static constexpr float kTutorDelay = 4.0f;

    MovingSystem();
    ~MovingSystem() override;
    MovingSystem(const MovingSystem&) = delete;
    MovingSystem& operator=(const MovingSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Schedules the move hint kTutorDelay seconds from now.
    void ShowTutor();
    // Kills a pending hint and hides the hint; nothing when none is pending.
    void KillMoveTutorTween();
    // Turns aTransform's up towards aGroundNormal, a part of the way each frame.
    static void AlignToSurface(const Platform::Vector3& aGroundNormal, Platform::Transform& aTransform);

    const Platform::Ref<Zumbrat::StateManager>& StateManager() const { return _stateManager; }
    void SetStateManager(Platform::Ref<Zumbrat::StateManager> aStateManager) {
        _stateManager = std::move(aStateManager);
    }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&MovingSystem::SetStateManager)};

    // Seconds of continuous input (restarts at one frame's time on release, stops growing at
    // the first value of 5 or more).
    float Threshold() const { return _threshold; }
    // The pending hint call, or none.
    const Hivekit::Core::DelayedCallPtr& Tween() const { return _tween; }
    bool TweenStarted() const { return _tweenStarted; }

private:
    void ShowMoveTutor(bool aShow);
    void MoveNode(MovingNode& aNode, float aDeltaTime, float aGravity);

    float _threshold = 0.0f;
    float _rayCastDist = 25.0f;
    Hivekit::Core::DelayedCallPtr _tween;
    bool _tweenStarted = false;
    // The one call object the hint is scheduled with: outside play the hint is scheduled and
    // killed again every frame, which must not allocate.
    Hivekit::Core::DelayedCallPtr _tutorCall;
    std::shared_ptr<GamePlayViewController> _gamePlayViewController;
    std::shared_ptr<Hivekit::Core::KivNodeList<MovingNode>> _nodes;
    Platform::Ref<Zumbrat::StateManager> _stateManager;
};

} // namespace Zumbrat
