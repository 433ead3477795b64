#pragma once
// MoveCollectedItemSystem: pulls each grabbed prop towards its tentacle in the tentacles'
// parent space, lifted by the collector's PickupCurve, and eats it when the pull-in's time is
// up: pulse, sound, the prop hidden under the boss stage and stacked for the boss fight, the
// slot freed, its experience reported, the model's swallow pulse.
#include "Scripts/Components/PickItems/CollectorData.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Nodes/CollectNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class LevelProvider;
class ProgressService;

class MoveCollectedItemSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Eats the slot's prop and frees the slot.
    void CancelPickup(CollectorData& aSlot);

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<CollectNode>> _nodes;
    std::shared_ptr<ProgressService> _progressService;
    std::shared_ptr<LevelProvider> _levelProvider;
};

} // namespace Zumbrat
