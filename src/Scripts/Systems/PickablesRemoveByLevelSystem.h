#pragma once
// PickablesRemoveByLevelSystem: while the creature's size level is 9 or less, destroys the free
// props that are three or more size levels below it. The walk goes forward over the live node
// list: a removal shifts the later nodes down, so the node that moves into the removed index
// waits for the next frame (a whole size class goes in a few frames).
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class LevelProvider;

class PickablesRemoveByLevelSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _nodes;
    std::shared_ptr<LevelProvider> _levelProvider;
};

} // namespace Zumbrat
