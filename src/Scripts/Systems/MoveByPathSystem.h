#pragma once
// MoveByPathSystem: steps the path walkers that are running (CanMove), first to last.
#include "Scripts/Nodes/MoveByPathNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class MoveByPathSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<MoveByPathNode>> _kivNodes;
};

} // namespace Zumbrat
