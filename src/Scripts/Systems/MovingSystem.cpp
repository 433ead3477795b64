#include "Scripts/Systems/MovingSystem.h"

#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Physics/Physics.h"

namespace Zumbrat {

namespace QM = Platform::QuaternionMath;
namespace VM = Platform::VectorMath;

namespace {

constexpr float kMaxThreshold = 5.0f;
constexpr float kAlignSpeed = 5.0f;

} // namespace

MovingSystem::MovingSystem() : _tutorCall(std::make_shared<Hivekit::Core::DelayedCall<>>()) {}

MovingSystem::~MovingSystem() {
    // The scheduled hint calls back into this system: empty it instead of killing it, which
    // would reach for the delayed-call scenario, possibly while the engine is being torn down.
    // An empty call runs nothing when it comes due.
    _tutorCall->SetProcess(nullptr);
}

void MovingSystem::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _nodes = Hivekit::Core::KivEngine::GetNodes<MovingNode>();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) _gamePlayViewController = menu->Get<GamePlayViewController>();
}

void MovingSystem::RemovedFromEngine() {
    _nodes.reset();
    _gamePlayViewController.reset();
}

void MovingSystem::Execute() {
    const bool playing = _stateManager && _stateManager->CurrentStateName() == StateEnum::PlayState;
    if (!playing) KillMoveTutorTween();
    if (!_nodes) return;

    const float deltaTime = Platform::Time::deltaTime();
    const float gravity = Platform::Physics::gravity().y;
    const std::int32_t count = _nodes->Count();
    for (std::int32_t index = 0; index < count && index < _nodes->Count(); ++index) {
        // Held across the step: a move may run trigger code that removes the entity.
        const std::shared_ptr<MovingNode> node = _nodes->At(index);
        MoveNode(*node, deltaTime, gravity);
    }
}

void MovingSystem::MoveNode(MovingNode& aNode, float aDeltaTime, float aGravity) {
    const Platform::Ref<MovingComponent> moving = aNode.MovingComponent;
    const Platform::Ref<InputData> input = aNode.InputData;
    if (!moving || !input) return;

    const Platform::Vector2 direction = input->Direction;
    const Platform::Vector3 walk(direction.x, 0.0f, direction.y);
    const bool released = VM::SqrMagnitude(walk) < VM::kApproxEqualSqr;
    if (released) {
        if (!_tweenStarted) ShowTutor();
        _threshold = aDeltaTime;
    } else {
        if (moving->ModelHolder) moving->ModelHolder->setLocalRotation(QM::LookRotation(walk, VM::up));
        KillMoveTutorTween();
        if (_threshold < kMaxThreshold) _threshold += aDeltaTime;
    }

    if (const auto& feet = moving->FootsController) {
        feet->Idle = released;
        feet->OnUpdate(glm::length(direction), _threshold);
    }

    Platform::RaycastHit hit;
    bool grounded = false;
    if (const auto& ground = moving->MoveObject) {
        grounded = Platform::Physics::Raycast(ground->position() + VM::up, VM::down, hit, _rayCastDist, moving->GroundLayer);
        if (grounded) AlignToSurface(hit.normal, *ground);
    }

    if (const auto& controller = moving->CharacterController) {
        const float speed = moving->Speed;
        controller->Move(Platform::Vector3(direction.x * speed * aDeltaTime, aGravity * speed * aDeltaTime,
                                           direction.y * speed * aDeltaTime));
    }

    // Without ground under the creature there is no point to put the look point at: it stays
    // where it was rather than jumping to the world origin.
    if (grounded && moving->LookCameraPoint) moving->LookCameraPoint->setPosition(hit.point);
}

void MovingSystem::AlignToSurface(const Platform::Vector3& aGroundNormal, Platform::Transform& aTransform) {
    const Platform::Quaternion current = aTransform.rotation();
    const Platform::Quaternion target = QM::FromToRotation(aTransform.up(), aGroundNormal) * current;
    aTransform.setRotation(QM::Slerp(current, target, kAlignSpeed * Platform::Time::deltaTime()));
}

void MovingSystem::ShowTutor() {
    _tweenStarted = true;
    // Captures only this system (stored in place, no allocation); the destructor empties it.
    _tutorCall->delay = kTutorDelay;
    _tutorCall->SetProcess([this] { ShowMoveTutor(true); });
    Hivekit::Core::KivDelayed::Scenario().Add(_tutorCall);
    _tween = _tutorCall;
}

void MovingSystem::KillMoveTutorTween() {
    if (!_tween) return;
    _tween->Kill();
    _tween.reset();
    _tweenStarted = false;
    ShowMoveTutor(false);
}

void MovingSystem::ShowMoveTutor(bool aShow) {
    if (_gamePlayViewController) _gamePlayViewController->ShowMoveTutor(aShow);
}

} // namespace Zumbrat
