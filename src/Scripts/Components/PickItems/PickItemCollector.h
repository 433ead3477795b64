#pragma once
// PickItemCollector: the creature's collector slots, its size level and its pick settings.
// These are the settings and the size level; the slots and tentacles belong to collection.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class PickItemCollector : public Platform::Behaviour {
public:
    // Number of slots created.
    int ColelctorsCount = 20;
    // Parent of the tentacles; grabbed props are re-parented here.
    Platform::Ref<Platform::Transform> CollectorsParent;
    // The creature's model: its position and forward give the cone test.
    Platform::Ref<Platform::Transform> ModelHolder;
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
        Platform::Field{"ColelctorsCount", &PickItemCollector::ColelctorsCount},
        Platform::Field{"CollectorsParent", &PickItemCollector::CollectorsParent},
        Platform::Field{"ModelHolder", &PickItemCollector::ModelHolder},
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
};

} // namespace Zumbrat
