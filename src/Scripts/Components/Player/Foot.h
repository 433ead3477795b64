#pragma once
// Foot: one of the creature's legs. It sits on the leg's object beside the leg's line pieces and
// names them for the FootsController: the curve that draws the leg (its StartPoint on the body,
// its EndPoint the foot), the idle sway, and the fader and width scaler, which the legs do not
// use. Busy marks a leg whose foot is being re-planted, so no new step picks it meanwhile.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Components/Player/CubicBezierCurve.h"
#include "Scripts/Components/Player/LineRendererController.h"
#include "Scripts/Components/Player/LineRendererScaler.h"
#include "Scripts/Components/Player/WaveAnimation.h"

#include <tuple>

namespace Zumbrat {

class Foot : public Platform::Behaviour {
public:
    Platform::Ref<CubicBezierCurve> Curve;
    Platform::Ref<Zumbrat::LineRendererController> LineRendererController;
    Platform::Ref<FenwoldGames::WaveAnimation> WaveAnimation;
    Platform::Ref<Zumbrat::LineRendererScaler> LineRendererScaler;
    bool Busy = false;

    // Kept from the leg templates; nothing reads them.
    bool ShowLine = false;
    Platform::Ref<Platform::Transform> ControlOne;
    Platform::Ref<Platform::Transform> ControlTwo;
    float XPosOffset = 0.0f;
    Platform::Tween Tween;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Curve", &Foot::Curve},
        Platform::Field{"LineRendererController", &Foot::LineRendererController},
        Platform::Field{"WaveAnimation", &Foot::WaveAnimation},
        Platform::Field{"LineRendererScaler", &Foot::LineRendererScaler},
        Platform::Field{"Busy", &Foot::Busy},
        Platform::Field{"ShowLine", &Foot::ShowLine},
        Platform::Field{"ControlOne", &Foot::ControlOne},
        Platform::Field{"ControlTwo", &Foot::ControlTwo},
        Platform::Field{"XPosOffset", &Foot::XPosOffset},
    };

    // An editing aid: fills the four piece references from the leg's own object and points the
    // sway at the leg's line. Play never calls it; the content carries the references.
    void Collect();
};

} // namespace Zumbrat
