#pragma once
// PickablesRemoveByLevelSystem: while the creature's size level is 9 or less, destroys the free
// props that are three or more size levels below it. The walk goes forward over the live node
// list: a removal shifts the later nodes down, so the node that moves into the removed index
// waits for the next frame (a whole size class goes in a few frames).
//
// The walk is made only when it may find something: the system keeps the smallest size of the
// free props its last complete walk saw (lowered by every node that joins since), and skips the
// frame while that size is within two levels of the creature's. A walk that destroyed something
// forgets it, so the next frame walks again. A prop's size is its class, set with its data before
// its entity joins; a prop taken since (busy) or gone only makes the kept size too small, which
// costs a walk, never a missed removal.
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class LevelProvider;

class PickablesRemoveByLevelSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    PickablesRemoveByLevelSystem() = default;
    ~PickablesRemoveByLevelSystem() override;
    PickablesRemoveByLevelSystem(const PickablesRemoveByLevelSystem&) = delete;
    PickablesRemoveByLevelSystem& operator=(const PickablesRemoveByLevelSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    void OnNodeAdded(PickableNode& aNode);

    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _nodes;
    std::shared_ptr<LevelProvider> _levelProvider;
    // The smallest Size among the free props of the list, when known.
    int _smallestFree = 0;
    bool _smallestKnown = false;
};

} // namespace Zumbrat
