#pragma once
// PickItemCollector: the creature's collector slots, its size level and its pick settings.
// When created it sizes the pick zone's ground mark and makes ColelctorsCount slots, each with a
// tentacle instantiated from CollectorPrefab under CollectorsParent.
#include "Scripts/Components/PickItems/CollectorData.h"
#include "Scripts/Components/PickItems/GroundImage.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class PickItemCollector : public Platform::Behaviour {
public:
    // Template of one tentacle (its root carries a Collector).
    Platform::Ref<Platform::Template> CollectorPrefab;
    // Number of slots created.
    int ColelctorsCount = 20;
    // Parent of the tentacles; grabbed props are re-parented here.
    Platform::Ref<Platform::Transform> CollectorsParent;
    // The creature's model: its position and forward give the cone test.
    Platform::Ref<Platform::Transform> ModelHolder;
    // Ground marks of the pick zone: circle and cone.
    Platform::Ref<GroundImage> ZoneImage;
    Platform::Ref<GroundImage> ConeImage;
    // The vertical offset of the pull-in move.
    Platform::AnimationCurve PickupCurve;
    // The creature's size level.
    int LastSize = 0;
    float PickRadius = 1.0f;
    // Also require the double cone along the model's forward.
    bool CheckInZone = false;
    // Full opening angle of the cone, degrees.
    float DetectAngle = 180.0f;
    float PickupDelay = 0.3f;
    float MoveDuration = 1.5f;
    Platform::Ref<Platform::Transform> HeightPoint;
    Platform::Ref<Platform::Transform> EndPoint;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CollectorPrefab", &PickItemCollector::CollectorPrefab},
        Platform::Field{"ColelctorsCount", &PickItemCollector::ColelctorsCount},
        Platform::Field{"CollectorsParent", &PickItemCollector::CollectorsParent},
        Platform::Field{"ModelHolder", &PickItemCollector::ModelHolder},
        Platform::Field{"ZoneImage", &PickItemCollector::ZoneImage},
        Platform::Field{"ConeImage", &PickItemCollector::ConeImage},
        Platform::Field{"PickupCurve", &PickItemCollector::PickupCurve},
        Platform::Field{"LastSize", &PickItemCollector::LastSize},
        Platform::Field{"PickRadius", &PickItemCollector::PickRadius},
        Platform::Field{"CheckInZone", &PickItemCollector::CheckInZone},
        Platform::Field{"DetectAngle", &PickItemCollector::DetectAngle},
        Platform::Field{"PickupDelay", &PickItemCollector::PickupDelay},
        Platform::Field{"MoveDuration", &PickItemCollector::MoveDuration},
        Platform::Field{"HeightPoint", &PickItemCollector::HeightPoint},
        Platform::Field{"EndPoint", &PickItemCollector::EndPoint},
    };

    // The slots, in creation order; each lives as long as the collector.
    const std::vector<std::unique_ptr<CollectorData>>& Collectors() const { return _collectors; }

    // Every slot busy or inactive (also when there are none).
    bool Busy() const { return IsAllBusy(); }
    bool IsAllBusy() const;
    // The free slots (active, not busy) in slot order: the collector's own slots, in a list the
    // collector keeps and refills on each call (valid until the next call).
    const std::vector<CollectorData*>& GetCollectors();
    CollectorData* GetFirstNotBusy() const;
    // Activates the first inactive slot, if any.
    void AddCollector();
    // The shown mark (the cone with CheckInZone, else the circle) gets 2r x 2r.
    void UpdateZoneSize();

    void Awake() override;

private:
    std::vector<std::unique_ptr<CollectorData>> _collectors;
    std::vector<CollectorData*> _free;
};

} // namespace Zumbrat
