#pragma once
// ModelScaler: the short pulse of the creature's model when it swallows a prop. These are its
// settings; the pulse itself belongs to collection.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class ModelScaler : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> TransformToScale;
    Platform::Vector3 TargetScale{0.0f};
    float Duration = 0.15f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TransformToScale", &ModelScaler::TransformToScale},
        Platform::Field{"TargetScale", &ModelScaler::TargetScale},
        Platform::Field{"Duration", &ModelScaler::Duration},
    };
};

} // namespace Zumbrat
