#pragma once
// Collector: one collector slot's tentacle. MoveToTarget sends the line's end to where the prop
// stands and, once there, the tentacle tracks the prop each OnUpdate with a wiggling control
// point until OnReset hides it.
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <tuple>

namespace Zumbrat {

class Collector : public Platform::Behaviour {
public:
    Platform::Ref<QuadraticBezierCurve> Curve;
    // Lift of the middle point, world units.
    float MiddlePointHeight = 1.0f;
    // Where along start -> target the middle point sits.
    float MiddlePointRatio = 0.75f;
    // Follow rate of the control point, per second.
    float MiddlePointLerpSpeed = 1.0f;
    // Radians per second, and the amplitude in the control point's parent's local x.
    float WiggleSpeed = 10.0f;
    float WiggleMagnitude = 20.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Curve", &Collector::Curve},
        Platform::Field{"MiddlePointHeight", &Collector::MiddlePointHeight},
        Platform::Field{"MiddlePointRatio", &Collector::MiddlePointRatio},
        Platform::Field{"MiddlePointLerpSpeed", &Collector::MiddlePointLerpSpeed},
        Platform::Field{"WiggleSpeed", &Collector::WiggleSpeed},
        Platform::Field{"WiggleMagnitude", &Collector::WiggleMagnitude},
    };

    // s + MiddlePointRatio (p - s) + (0, MiddlePointHeight, 0), s the curve's start and p the
    // target (the start alone while there is no target).
    Platform::Vector3 GetMiidlePosition() const;
    void SetTarget(Platform::Ref<Platform::Transform> aTarget);
    // The line appears collapsed and its end moves linearly to where the target stands now;
    // on arrival the tentacle tracks the target, then aOnComplete runs.
    void MoveToTarget(float aMoveDuration, std::function<void()> aOnComplete);
    void OnUpdate();
    void OnReset();
    void Scale(float aScale);

    bool CanUpdate() const { return _canUpdate; }
    const Platform::Ref<Platform::Transform>& Target() const { return _target; }
    const Platform::Vector3& MiddlePosition() const { return _midddlePosition; }

private:
    Platform::Ref<Platform::Transform> _target;
    bool _canUpdate = false;
    Platform::Vector3 _midddlePosition{0.0f};
    Platform::Tween _move;
};

} // namespace Zumbrat
