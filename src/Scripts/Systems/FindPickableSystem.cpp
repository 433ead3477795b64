/*
 * Assigns props to collectors while the search is switched on. Start and Stop, driven by the lobby
 * and level time events, only flip a flag that Execute tests each frame. Search then works in two
 * passes: the first updates outlines and gathers candidates into _list, the second gives the
 * nearest unclaimed candidate to each collector slot. IsBusy on the prop is the shared claim that
 * keeps two slots from getting the same one.
 */
#include "Scripts/Systems/FindPickableSystem.h"

#include "Scripts/Helpers/EdibleLayers.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/VectorMath.h"

#include <cmath>
#include <limits>

namespace Zumbrat {

FindPickableSystem::FindPickableSystem() {
    _list.reserve(10);
    _near.reserve(64);
    _outlined.reserve(64);
}

FindPickableSystem::~FindPickableSystem() { Unsubscribe(); }

void FindPickableSystem::AddedToEngine() {
    _pickables = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
    _collectors = Hivekit::Core::KivEngine::GetNodes<CollectNode>();
    _grid.Attach(_pickables);
    _outlined.clear();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) _controller = menu->Get<LobbyViewController>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>())
        _levelTimeService = services->Get<LevelTimeService>();
    if (_controller) _controller->OnTapToStartClicked.Add(this, &FindPickableSystem::Start);
    if (_levelTimeService) {
        _levelTimeService->OnTimeComplete.Add(this, &FindPickableSystem::Stop);
        _levelTimeService->OnBonusTimeAdded.Add(this, &FindPickableSystem::Start);
    }
}

void FindPickableSystem::Unsubscribe() {
    if (_controller) _controller->OnTapToStartClicked.Remove(this, &FindPickableSystem::Start);
    if (_levelTimeService) {
        _levelTimeService->OnTimeComplete.Remove(this, &FindPickableSystem::Stop);
        _levelTimeService->OnBonusTimeAdded.Remove(this, &FindPickableSystem::Start);
    }
}

void FindPickableSystem::Start() {
    _started = true;
    if (!_collectors || !_pickables) return;
    // The layers follow the size of the first collector only, even when the list holds several.
    if (const CollectNode* node = _collectors->FirstOrNull(); node && node->PickItemCollector)
        EdibleLayers::Apply(*_pickables, node->PickItemCollector->LastSize);
}

void FindPickableSystem::RemovedFromEngine() {
    _list.clear();
    _grid.Detach();
    _near.clear();
    _outlined.clear();
    // Must come before the resets below, because the handlers are taken off through those same
    // pointers.
    Unsubscribe();
    _controller.reset();
    _levelTimeService.reset();
    _pickables.reset();
    _collectors.reset();
}

void FindPickableSystem::Execute() {
    if (!_started || !_collectors || !_pickables) return;
    for (std::int32_t i = 0; i < _collectors->Count(); ++i) {
        const std::shared_ptr<CollectNode> node = _collectors->At(i);
        if (node->PickItemCollector) Search(*node->PickItemCollector);
    }
}

void FindPickableSystem::Search(PickItemCollector& aCollector) {
    // A busy collector leaves before anything is touched, so its outlines stay as the last search
    // left them.
    if (aCollector.Busy()) return;
    _list.clear();
    const int level = aCollector.LastSize;
    const float radius = aCollector.PickRadius;
    const float radiusSqr = radius * radius;
    // With a radius of 2 the squared limits are 9 for the outline and 4 for picking, so a prop 2.5
    // away (6.25) is outlined but not a candidate.
    const float outlineSqr = (1.5f * radius) * (1.5f * radius);
    const Platform::Vector3 center = aCollector.transform().position();
    // In float, as the cone test was written: cos(float(pi / 2)) is slightly below 0, so the
    // default 180 degrees lets every prop in the radius through, even one exactly at the side.
    const float cosHalfAngle = std::cos(aCollector.DetectAngle / 2.0f * Platform::Mathf::Deg2Rad);
    // Every other prop is farther than 1.5 radii and not outlined: the walk would leave it as it is.
    _grid.Near(center, 1.5f * radius, _outlined, _near);
    // Cleared only now because the grid query above still needed the previous outlined slots; the
    // loop rebuilds the list.
    _outlined.clear();
    for (const PickableGrid::Slot slot : _near) {
        Pickable* prop = _grid.PropAt(slot);
        if (!prop || prop->IsBusy) continue;
        // A prop of the creature's own size passes; only larger ones are refused and lose their
        // outline.
        if (level < prop->Size) {
            prop->SetOutLineVisible(false);
            continue;
        }
        const Platform::Vector3 position = prop->transform().position();
        const float distanceSqr = Platform::VectorMath::SqrMagnitude(position - center);
        prop->SetOutLineVisible(distanceSqr < outlineSqr);
        if (prop->OutlineVisible) _outlined.push_back(slot);
        if (!(distanceSqr < radiusSqr)) continue;
        if (!aCollector.CheckInZone) {
            _list.push_back(prop);
            continue;
        }
        const Platform::Transform* model = aCollector.ModelHolder.Get();
        // With the zone check on, a missing model means the prop can be outlined but not picked.
        if (!model) continue;
        const Platform::Vector3 toModel = Platform::VectorMath::Normalized(model->position() - position);
        const Platform::Vector3 forward = Platform::VectorMath::Normalized(model->forward());
        // The absolute value accepts props behind the model as well as in front. A DetectAngle of
        // 90 gives a limit of about 0.707, so a prop within 45 degrees of the forward axis passes
        // in either direction.
        if (std::fabs(Platform::VectorMath::Dot(toModel, forward)) > cosHalfAngle) _list.push_back(prop);
    }
    if (_list.empty()) return;
    for (CollectorData* slot : aCollector.GetCollectors()) {
        Pickable* nearest = nullptr;
        float nearestSqr = std::numeric_limits<float>::infinity();
        for (Pickable* prop : _list) {
            // Props claimed by an earlier slot of this loop stay in _list and are passed over
            // here.
            if (prop->IsBusy) continue;
            const float distanceSqr = Platform::VectorMath::SqrMagnitude(prop->transform().position() - center);
            if (distanceSqr < nearestSqr) {
                nearestSqr = distanceSqr;
                nearest = prop;
            }
        }
        // No unclaimed candidate is left, so later slots would find none either: with two
        // candidates and three slots, the third is left unchanged.
        if (!nearest) break;
        // Claimed at once, so the next slot, and a collector searched later in the same frame,
        // skip this prop.
        nearest->IsBusy = true;
        slot->Target = Platform::RefTo(nearest);
        slot->Busy = true;
        slot->IsCollectProcess = true;
    }
}

} // namespace Zumbrat
