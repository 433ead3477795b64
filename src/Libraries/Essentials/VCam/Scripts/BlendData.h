#pragma once
// BlendData: one blend rule, from one camera name to another ("Any" on one side matches every
// name), with its time and curve.
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Essentials::VCam {

struct BlendData {
    std::string description; // for the editor
    std::string from;
    std::string to;
    float time = 0.0f;
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    static constexpr auto kFields = std::tuple{
        Platform::Field{"description", &BlendData::description}, Platform::Field{"from", &BlendData::from},
        Platform::Field{"to", &BlendData::to},                   Platform::Field{"time", &BlendData::time},
        Platform::Field{"curve", &BlendData::curve},
    };
};

} // namespace Essentials::VCam
