#pragma once
// PathMovingSystem: drives the path movers (cars, carts) each frame, walking them first to last.
// An active mover with a path turns its target toward the path's end and steps it there by
// Speed units per second; the world-space step is added to the target's local position, so
// under a scaled parent it moves by the parent's scale times as much. Within 5.25 units of the
// end it takes a random registered MovePath (the same one may come again) and is put at its
// start. With no MovePath registered the mover restarts on its own path (logged once).
#include "Scripts/Components/Path/MovePath.h"
#include "Scripts/Nodes/MovePathNode.h"
#include "Scripts/Nodes/PathMoverNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Ref.h"

#include <memory>

namespace FenwoldGames {

class PathMovingSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // A registered path drawn uniformly (engine integer range); none when no path is registered.
    Platform::Ref<Zumbrat::MovePath> GetMovePath() const;

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<Zumbrat::PathMoverNode>> _pathMoverNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<MovePathNode>> _movePathNodes;
    float _minDistance = 5.25f;
    bool _reportedNoPaths = false;
};

} // namespace FenwoldGames
