/*
 * Builds a set of collector slots once and then answers which of them are free. The slots are held
 * by unique pointers, so the raw pointers given out by the query methods stay valid even if the
 * vector itself moves its storage. Every query asks the slots afresh, so a slot that turns busy or
 * inactive drops out of the next answer.
 */
#include "Scripts/Components/PickItems/PickItemCollector.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>

namespace Zumbrat {

void PickItemCollector::Awake() {
    UpdateZoneSize();
    // A negative setting gives no slots and 5000 gives 1000; without the lower bound the cast to
    // an unsigned size below would turn -1 into a huge reservation.
    const int count = std::clamp(ColelctorsCount, 0, 1000);
    _collectors.reserve(static_cast<std::size_t>(count));
    _free.reserve(static_cast<std::size_t>(count));
    if (count > 0 && (!CollectorPrefab || !CollectorsParent))
        A::Warning("The collector of `" + gameObject().name() + "` has no tentacle template or parent",
                   "[PickItemCollector]");
    for (int i = 0; i < count; ++i) {
        // A slot is added even when no tentacle could be made, so the number of slots still
        // follows the setting; its Collector is then not assigned here.
        auto slot = std::make_unique<CollectorData>();
        if (CollectorPrefab && CollectorsParent) {
            if (const Platform::Ref<Platform::GameObject> tentacle = Platform::Instantiate(CollectorPrefab, *CollectorsParent))
                slot->Collector = tentacle->GetComponent<Zumbrat::Collector>();
        }
        slot->Active = true;
        _collectors.push_back(std::move(slot));
    }
}

// A radius of 1.5 gives a mark of 3 x 3. Only the mark being shown is resized, so call this again
// after changing PickRadius or CheckInZone.
void PickItemCollector::UpdateZoneSize() {
    const glm::vec2 size(2.0f * PickRadius, 2.0f * PickRadius);
    if (const Platform::Ref<GroundImage>& shown = CheckInZone ? ConeImage : ZoneImage) shown->setSizeDelta(size);
    if (ConeImage) ConeImage->SetActive(CheckInZone);
    if (ZoneImage) ZoneImage->SetActive(!CheckInZone);
}

bool PickItemCollector::IsAllBusy() const {
    return std::none_of(_collectors.begin(), _collectors.end(), [](const auto& aSlot) { return aSlot->IsFree(); });
}

const std::vector<CollectorData*>& PickItemCollector::GetCollectors() {
    // Clearing keeps the capacity reserved in Awake, so the refill needs no new allocation.
    _free.clear();
    for (const auto& slot : _collectors)
        if (slot->IsFree()) _free.push_back(slot.get());
    return _free;
}

CollectorData* PickItemCollector::GetFirstNotBusy() const {
    for (const auto& slot : _collectors)
        if (slot->IsFree()) return slot.get();
    return nullptr;
}

// Awake creates every slot active, so this has an effect only once a slot has been switched off
// elsewhere.
void PickItemCollector::AddCollector() {
    for (const auto& slot : _collectors) {
        if (!slot->Active) {
            slot->Active = true;
            return;
        }
    }
}

} // namespace Zumbrat
