/*
 * Keeps the pick flags and timers of a pooled item and tells its listeners about each change
 * through events. Awake caches the entity and the pool component that the other methods work on,
 * so it has to run before them. Drop starts a new cycle by clearing all three flags, while Pick
 * and Collect each set one and check no order between them.
 */
#include "Scripts/Components/PickItems/PickItem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void PickItem::Awake() {
    _entity = GetComponent<Hivekit::Core::KivEntity>();
    _poolable = GetComponent<Hivekit::Pools::KivPoolable>();
    if (!_entity) A::Warning("The pick item `" + name() + "` has no KivEntity", "[PickItem]");
    // Saved here because Drop overwrites the scale with zero, after which the authored value could
    // no longer be read from the visual.
    if (visual) originScale = visual->localScale();
    if (_poolable) _poolable->EventExtractedFromPool.Add(this, &PickItem::OnExtracted);
}

void PickItem::OnDestroy() {
    if (_poolable) _poolable->EventExtractedFromPool.Remove(this, &PickItem::OnExtracted);
}

void PickItem::OnExtracted() {
    if (_entity && !_entity->IsAddedToEngine()) Hivekit::Core::KivEngine::AddEntity(_entity);
}

void PickItem::Drop(const Platform::Vector3& aPosition) {
    transform().setPosition(aPosition);
    if (visual) visual->setLocalScale(Platform::Vector3(0.0f));
    isPicked = false;
    isDroped = false;
    isCollected = false;
    timer = 0.0f;
    dropTimer = 0.0f;
    // Raised last, so listeners find the item already moved and its state reset.
    EventDrop.Invoke(*this);
}

void PickItem::Pick() {
    isPicked = true;
    EventPick.Invoke(*this);
}

void PickItem::Collect(Inventory& aInventory) {
    isCollected = true;
    EventCollect.Invoke(aInventory);
}

} // namespace Zumbrat
