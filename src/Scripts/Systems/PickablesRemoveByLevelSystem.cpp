/*
 * Each frame this walks the pickable nodes and destroys the ones the creature has outgrown,
 * reading its live size from the player's collector. A walk that destroys nothing leaves behind
 * the smallest size it met, and later frames compare only that number until the creature grows
 * past it. The node-added handler lowers the number between walks, so it has to stay attached for
 * as long as the list is held.
 */
#include "Scripts/Systems/PickablesRemoveByLevelSystem.h"

#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <limits>

namespace Zumbrat {

PickablesRemoveByLevelSystem::~PickablesRemoveByLevelSystem() {
    if (_nodes) _nodes->EventNodeAdded.Remove(this, &PickablesRemoveByLevelSystem::OnNodeAdded);
}

void PickablesRemoveByLevelSystem::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _nodes = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
    _smallestKnown = false;
    if (_nodes) _nodes->EventNodeAdded.Add(this, &PickablesRemoveByLevelSystem::OnNodeAdded);
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

void PickablesRemoveByLevelSystem::RemovedFromEngine() {
    if (_nodes) _nodes->EventNodeAdded.Remove(this, &PickablesRemoveByLevelSystem::OnNodeAdded);
    _nodes.reset();
    _levelProvider.reset();
}

void PickablesRemoveByLevelSystem::Execute() {
    if (!_nodes || !_levelProvider) return;
    const Platform::Ref<Player>& player = _levelProvider->Player();
    if (!player) return;
    // With a kept smallest of 4, level 6 gives 2 and the frame is skipped, while level 7 gives 3
    // and the walk runs.
    if (_smallestKnown) {
        const PickItemCollector* collector = player->PickItemCollector.Get();
        if (!collector || collector->LastSize > 9 || collector->LastSize - _smallestFree <= 2) return;
    }
    // Known again only once a walk has seen every node without destroying one.
    _smallestKnown = false;
    // If no free prop is met, this maximum is what gets kept; the subtraction above then goes far
    // below zero and frames are skipped until a prop joins.
    int smallest = std::numeric_limits<int>::max();
    bool destroyed = false;
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
        // Read anew for each node, as the size level is the creature's live value.
        const PickItemCollector* collector = player->PickItemCollector.Get();
        if (!collector) return;
        const int level = collector->LastSize;
        // Leaving in mid-walk keeps nothing, because the flag was cleared before the loop.
        if (level > 9) return;
        const PickableNode& node = (*_nodes)[i];
        const Platform::Ref<Pickable>& prop = node.Pickable;
        if (!prop || prop->IsBusy) continue;
        if (level - prop->Size <= 2) {
            smallest = std::min(smallest, prop->Size);
            continue;
        }
        destroyed = true;
        Platform::Object::Destroy(prop->gameObject());
        // Held across the removal: the node may be the list's last owner of the entity.
        const Platform::Ref<Hivekit::Core::KivEntity> entity = node.Entity;
        // node and prop refer into the list, so neither may be read after this call.
        Hivekit::Core::KivEngine::RemoveEntity(entity);
    }
    if (!destroyed) {
        _smallestFree = smallest;
        _smallestKnown = true;
    }
}

void PickablesRemoveByLevelSystem::OnNodeAdded(PickableNode& aNode) {
    const Pickable* prop = aNode.Pickable.Get();
    if (prop == nullptr || !_smallestKnown) return;
    // While no size is known this is skipped, as the coming walk reads the new node itself.
    _smallestFree = std::min(_smallestFree, prop->Size);
}

} // namespace Zumbrat
