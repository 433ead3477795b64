/*
 * Carries a grab through its stages, with the slot's flags as the shared state. Execute finds a
 * slot marked IsCollectProcess and StartGrab sends its tentacle out; the arrival callback calls
 * PickTarget, whose delayed call sets Moving and restarts the timer. The later stages run from
 * callbacks, not from Execute.
 */
#include "Scripts/Systems/CollectItemSystem.h"


#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Tween/Tweens.h"

namespace Zumbrat {

void CollectItemSystem::AddedToEngine() { _nodes = Hivekit::Core::KivEngine::GetNodes<CollectNode>(); }

void CollectItemSystem::RemovedFromEngine() { _nodes.reset(); }

void CollectItemSystem::Execute() {
    if (!_nodes) return;
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
        const std::shared_ptr<CollectNode> node = _nodes->At(i);
        PickItemCollector* collector = node->PickItemCollector.Get();
        if (!collector) continue;
        for (const auto& slot : collector->Collectors()) {
            // Tested before the grab starts: a slot marked this step gets its target only in
            // StartGrab, so its tracking begins at a later step.
            if (slot->Busy && !slot->IsCollectProcess && slot->Collector) slot->Collector->OnUpdate();
            if (slot->IsCollectProcess) StartGrab(*slot, *collector);
        }
    }
}

void CollectItemSystem::StartGrab(CollectorData& aSlot, PickItemCollector& aCollector) {
    // Cleared before any branch, so one request starts one grab.
    aSlot.IsCollectProcess = false;
    const Platform::Ref<Pickable> prop = aSlot.Target;
    if (!prop) {
        // Destroyed between the search and the grab: the slot is free again.
        aSlot.Busy = false;
        aSlot.Target = {};
        return;
    }
    if (prop->Rigidbody) prop->Rigidbody->setIsKinematic(true);
    prop->Deactivate();
    if (!aSlot.Collector) {
        // No tentacle to send: the prop is taken at once.
        PickTarget(aSlot, aCollector);
        return;
    }
    aSlot.Collector->SetTarget(Platform::RefTo(prop->transform()));
    CollectorData* slot = &aSlot;
    // Held weakly, so the callback does not keep the collector alive and leaves the slot pointer
    // untouched once the collector is gone.
    const Platform::WeakRef<PickItemCollector> owner(Platform::RefTo(&aCollector));
    aSlot.Collector->MoveToTarget(aCollector.MoveDuration, [slot, owner] {
        // The slot lives as long as its collector.
        if (const Platform::Ref<PickItemCollector> collector = owner.Lock()) PickTarget(*slot, *collector);
    });
}

void CollectItemSystem::PickTarget(CollectorData& aSlot, PickItemCollector& aCollector) {
    const Platform::Ref<Pickable> prop = aSlot.Target;
    if (!prop) return;
    if (prop->KivEntity) Hivekit::Core::KivEngine::RemoveEntity(prop->KivEntity);
    CollectorData* slot = &aSlot;
    const Platform::WeakRef<PickItemCollector> owner(Platform::RefTo(&aCollector));
    Platform::Tweens::DelayedCall(aCollector.PickupDelay, [slot, owner] {
        const Platform::Ref<PickItemCollector> collector = owner.Lock();
        if (!collector) return;
        // Read again after the delay, as the prop may have been destroyed meanwhile; the pull-in
        // fields below are set either way.
        if (const Platform::Ref<Pickable> target = slot->Target) {
            Platform::Transform* parent =
                slot->Collector ? slot->Collector->transform().parent() : collector->CollectorsParent.Get();
            if (parent) target->transform().SetParent(parent, true);
        }
        slot->Moving = true;
        slot->Duration = collector->MoveDuration;
        slot->Timer = 0.0f;
    });
}

} // namespace Zumbrat
