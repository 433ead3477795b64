#pragma once
// ModelScaler: the short pulse of the creature's model when it swallows a prop: out to
// TargetScale and back to the scale it had when created, Duration seconds each way with the
// default ease. A call made while a pulse runs is dropped.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Sequence.h"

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

    void Animate();
    bool IsAnimating() const { return _scaleSeq && _scaleSeq.IsPlaying(); }
    const Platform::Vector3& StartScale() const { return _startScale; }

    void Awake() override;

private:
    Platform::Vector3 _startScale{1.0f};
    Platform::Sequence _scaleSeq;
};

} // namespace Zumbrat
