#pragma once
// ShaderPropertyTween: loops material float properties of renderers through the renderers'
// property blocks (the material itself stays shared and untouched), for shimmering props. Each
// frame each property advances its timer, wrapping it once past `time`, and writes
// values.x + (values.y - values.x) x clamp01(curve(timer / time)) under its name.
//
// Setting a block replaces the renderer's whole block, so properties that name the same
// renderer share one block: each writes its own value into it and hands the whole block over,
// and all of them animate (separate blocks would leave only the last one's value).
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/MaterialPropertyBlock.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

class ShaderProperty {
public:
    // The material float property's name ("_Emission").
    std::string property;
    Platform::Ref<Platform::Renderer> renderer;
    // The value runs from x (curve 0) to y (curve 1).
    Platform::Vector2 values{0.0f, 1.0f};
    // Seconds of one cycle.
    float time = 1.0f;
    Platform::AnimationCurve curve;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"property", &ShaderProperty::property},
        Platform::Field{"renderer", &ShaderProperty::renderer},
        Platform::Field{"values", &ShaderProperty::values},
        Platform::Field{"time", &ShaderProperty::time},
        Platform::Field{"curve", &ShaderProperty::curve},
    };

    // Takes the block (shared with the other properties of its renderer) filled from the
    // renderer's current one.
    void Init(std::shared_ptr<Platform::MaterialPropertyBlock> aBlock);
    void Apply(float aDelta);
    // Back to the start of the cycle, with the value at curve position 0.
    void Clear();

    float Timer() const { return _timer; }
    const std::shared_ptr<Platform::MaterialPropertyBlock>& Block() const { return _block; }

private:
    void Write(float aCurvePosition);

    std::shared_ptr<Platform::MaterialPropertyBlock> _block;
    float _timer = 0.0f;
};

class ShaderPropertyTween : public Platform::Behaviour {
public:
    bool autoPlay = true;
    std::vector<ShaderProperty> properties;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"autoPlay", &ShaderPropertyTween::autoPlay},
        Platform::Field{"properties", &ShaderPropertyTween::properties},
    };

    // Gives every property its block, then enables the component only when autoPlay.
    void Awake() override;
    void Update() override;

    void Play() { setEnabled(true); }
    void Stop() { setEnabled(false); }
};

} // namespace Zumbrat
