/*
 * Each frame Execute calls OnUpdate on the living walkers whose CanMove is set, using a node list
 * held from AddedToEngine until RemovedFromEngine; without the list it does nothing.
 */
#include "Scripts/Systems/MoveByPathSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

namespace Zumbrat {

void MoveByPathSystem::AddedToEngine() { _kivNodes = Hivekit::Core::KivEngine::GetNodes<MoveByPathNode>(); }

void MoveByPathSystem::RemovedFromEngine() { _kivNodes.reset(); }

void MoveByPathSystem::Execute() {
    if (!_kivNodes) return;
    for (std::int32_t i = 0; i < _kivNodes->Count(); ++i) {
        MoverByPath* walker = (*_kivNodes)[i].MoverByPath.GetIfAlive();
        if (walker && walker->CanMove) walker->OnUpdate();
    }
}

} // namespace Zumbrat
