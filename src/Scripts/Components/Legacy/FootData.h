#pragma once
// FootData: one leg of the older leg controller (Blobrin): the curve's middle point and the
// foot (its end point), the curve that draws the leg, the line fader, the last positions given
// to both points and the running idle sway.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"
#include "Scripts/Components/Player/LineRendererController.h"

#include <utility>

namespace Zumbrat {

class FootData {
public:
    FootData(Platform::Ref<Platform::Transform> aMiddlePoint, Platform::Ref<Platform::Transform> aEndPoint,
             Platform::Ref<QuadraticBezierCurve> aCurve)
        : MiddlePoint(std::move(aMiddlePoint)), EndPoint(std::move(aEndPoint)), Curve(std::move(aCurve)) {}

    Platform::Ref<Platform::Transform> MiddlePoint;
    Platform::Ref<Platform::Transform> EndPoint;
    Platform::Ref<QuadraticBezierCurve> Curve;
    Platform::Ref<LineRendererController> LineController;
    Platform::Vector3 EndPointPos{0.0f, 0.0f, 0.0f};
    Platform::Vector3 MiddlePointPos{0.0f, 0.0f, 0.0f};
    Platform::Tween MiddleTween;
};

} // namespace Zumbrat
