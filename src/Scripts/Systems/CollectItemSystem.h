#pragma once
// CollectItemSystem: sends a tentacle to each newly assigned prop (the prop turns kinematic and
// its movers stop) and keeps busy tentacles tracking their props. When a tentacle arrives the
// prop leaves the engine and, PickupDelay later, is re-parented under the tentacles' parent and
// starts its pull-in. Runs in every state, so grabs under way finish after the search stops.
#include "Scripts/Components/PickItems/CollectorData.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Nodes/CollectNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Platform/Core/Ref.h"

#include <memory>

namespace Zumbrat {

class CollectItemSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // The grab's end: the prop leaves the engine; after the collector's PickupDelay it is
    // re-parented and its pull-in starts.
    static void PickTarget(CollectorData& aSlot, PickItemCollector& aCollector);

private:
    static void StartGrab(CollectorData& aSlot, PickItemCollector& aCollector);

    std::shared_ptr<Hivekit::Core::KivNodeList<CollectNode>> _nodes;
};

} // namespace Zumbrat
