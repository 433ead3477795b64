/*
 * Drives the moving nodes forward on y for a set time after a level has loaded. The level
 * manager's event calls MovePlayer, which arms the timer; Execute then writes the direction until
 * the time runs out, and leaves the input alone afterwards.
 */
#include "Scripts/Systems/CorrectInputDataSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Core/Time.h"

namespace Zumbrat {

CorrectInputDataSystem::~CorrectInputDataSystem() { Unsubscribe(); }

void CorrectInputDataSystem::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _movingNodes = Hivekit::Core::KivEngine::GetNodes<MovingNode>();
    _userInputNodes = Hivekit::Core::KivEngine::GetNodes<UserInputNode>();
    if (_levelManager) {
        _levelManager->EventFinishLoading.Add(this, &CorrectInputDataSystem::MovePlayer);
        _subscribedTo = _levelManager;
    }
}

void CorrectInputDataSystem::RemovedFromEngine() {
    _movingNodes.reset();
    Unsubscribe();
}

void CorrectInputDataSystem::Unsubscribe() {
    // Uses the manager subscribed to, even if _levelManager has changed since; a repeated call
    // finds the reference empty.
    if (!_subscribedTo.IsEmpty()) _subscribedTo->EventFinishLoading.Remove(this, &CorrectInputDataSystem::MovePlayer);
    _subscribedTo.Reset();
}

void CorrectInputDataSystem::MovePlayer() {
    _move = true;
    _timer = _time;
    _direction = 1.0f;
}

void CorrectInputDataSystem::Execute() {
    if (!_move) return;
    _timer -= Platform::Time::deltaTime();
    // The step that runs out still reaches the loop, so the nodes receive a final 0 instead of
    // keeping 1.
    if (_timer < 0.0f) {
        _timer = 0.0f;
        _move = false;
        _direction = 0.0f;
    }
    if (!_movingNodes) return;
    const std::int32_t count = _movingNodes->Count();
    for (std::int32_t index = 0; index < count && index < _movingNodes->Count(); ++index) {
        const auto& input = (*_movingNodes)[index].InputData;
        if (input) input->Direction.y = _direction;
    }
}

} // namespace Zumbrat
