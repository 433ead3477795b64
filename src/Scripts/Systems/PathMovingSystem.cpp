/*
 * Execute turns and steps each active mover, then tests for arrival in the same frame, so a mover
 * that gets there is put on its next path at once. GetMovePath supplies that path from a second
 * node list, which is separate from the list of movers.
 */
#include "Scripts/Systems/PathMovingSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/Transform.h"

namespace FenwoldGames {

namespace VM = Platform::VectorMath;

void PathMovingSystem::AddedToEngine() {
    _pathMoverNodes = Hivekit::Core::KivEngine::GetNodes<Zumbrat::PathMoverNode>();
    _movePathNodes = Hivekit::Core::KivEngine::GetNodes<MovePathNode>();
    // Joining the engine again allows the warning to be logged once more.
    _reportedNoPaths = false;
}

void PathMovingSystem::RemovedFromEngine() { _pathMoverNodes.reset(); }

Platform::Ref<Zumbrat::MovePath> PathMovingSystem::GetMovePath() const {
    // An empty list returns before the draw, so no index is taken from an empty range.
    if (!_movePathNodes || _movePathNodes->Count() <= 0) return {};
    const int index = Platform::Random::Range(0, _movePathNodes->Count());
    return (*_movePathNodes)[index].MovePath;
}

void PathMovingSystem::Execute() {
    if (!_pathMoverNodes) return;
    const float delta = Platform::Time::deltaTime();
    for (std::int32_t i = 0; i < _pathMoverNodes->Count(); ++i) {
        Zumbrat::PathMover* mover = (*_pathMoverNodes)[i].PathMover.GetIfAlive();
        if (!mover || !mover->IsActive() || !mover->MovePath) continue;
        Platform::Transform* target = mover->Target.GetIfAlive();
        const Platform::Ref<Platform::Transform>& end = mover->MovePath->EndPoint;
        if (!target || !end) continue;

        const Platform::Vector3 toEnd = end->position() - target->position();
        target->setRotation(Platform::QuaternionMath::LookRotation(toEnd));
        target->setLocalPosition(target->localPosition() + VM::Normalized(toEnd) * delta * mover->Speed);
        // Measured again after the step and compared squared, which spares a root: from 6 units
        // away a step of 1 leaves 25, under 5.25 squared (27.5625), so the mover has arrived.
        if (VM::SqrMagnitude(target->position() - end->position()) > _minDistance * _minDistance) continue;

        Platform::Ref<Zumbrat::MovePath> next = GetMovePath();
        if (!next) {
            // Without registered paths the mover keeps its own, or it would sit at the end and
            // ask again every frame.
            if (!_reportedNoPaths)
                A::Warning("[PathMovingSystem] No MovePath is registered: movers restart on their own paths");
            _reportedNoPaths = true;
            next = mover->MovePath;
        }
        mover->MovePath = next;
        // A path without a StartPoint is still taken: the mover stays where it is and heads for
        // the new end from there.
        if (next && next->StartPoint) target->setPosition(next->StartPoint->position());
    }
}

} // namespace FenwoldGames
