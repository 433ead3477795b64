#pragma once
// ClearSystem: takes out of the engine the entities whose prop was destroyed by other code.
// Runs last in the frame; it walks forward like the removal by size gap, so a node that moves
// into a removed node's index waits for the next frame.
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class ClearSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override { _nodes = Hivekit::Core::KivEngine::GetNodes<PickableNode>(); }
    void RemovedFromEngine() override { _nodes.reset(); }
    void Execute() override {
        if (!_nodes) return;
        for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
            const std::shared_ptr<PickableNode> node = _nodes->At(i);
            if (!node->Pickable) Hivekit::Core::KivEngine::RemoveEntity(node->Entity);
        }
    }

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _nodes;
};

} // namespace Zumbrat
