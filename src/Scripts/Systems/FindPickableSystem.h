#pragma once
// FindPickableSystem: from tap-to-play until the level time runs out (and again after a bonus
// time), hands each free collector slot the nearest free prop within the pick radius that fits
// the creature's size, and outlines the fitting props within 1.5 radii. All distances are from
// the collector's own position; ties go to the prop earlier in the node list.
//
// The props are found through a grid of cells over the ground (PickableGrid): a search looks at
// the props in the cells within 1.5 radii and at the ones it left outlined, in node-list order,
// which is what a walk over every prop would change (the others only keep their outline off).
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Nodes/CollectNode.h"
#include "Scripts/Nodes/PickableNode.h"
#include "Scripts/Systems/PickableGrid.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>
#include <vector>

namespace Zumbrat {

class LobbyViewController;
class LevelTimeService;

class FindPickableSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    FindPickableSystem();
    ~FindPickableSystem() override;
    FindPickableSystem(const FindPickableSystem&) = delete;
    FindPickableSystem& operator=(const FindPickableSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Also puts the props the creature fits on its walk-through layer.
    void Start();
    void Stop() { _started = false; }
    bool Started() const { return _started; }

private:
    void Unsubscribe();
    void Search(PickItemCollector& aCollector);

    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _pickables;
    std::shared_ptr<Hivekit::Core::KivNodeList<CollectNode>> _collectors;
    // The candidates of one collector, reused every frame.
    std::vector<Pickable*> _list;
    PickableGrid _grid;
    // The props near a collector, and the ones the last search left outlined (only the search
    // switches outlines on).
    std::vector<PickableGrid::Slot> _near;
    std::vector<PickableGrid::Slot> _outlined;
    std::shared_ptr<LobbyViewController> _controller;
    std::shared_ptr<LevelTimeService> _levelTimeService;
    bool _started = false;
};

} // namespace Zumbrat
