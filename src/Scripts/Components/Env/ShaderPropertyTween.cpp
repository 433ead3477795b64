/*
 * Awake hands out the property blocks, and from then on each Update advances every entry's timer
 * and pushes its value to its renderer. Play and Stop only switch the component on and off, so a
 * stopped tween resumes where its timers stood.
 */
#include "Scripts/Components/Env/ShaderPropertyTween.h"

#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"

namespace Zumbrat {

void ShaderProperty::Init(std::shared_ptr<Platform::MaterialPropertyBlock> aBlock) {
    _block = std::move(aBlock);
    _timer = 0.0f;
}

void ShaderProperty::Apply(float aDelta) {
    _timer += aDelta;
    if (_timer > time) _timer -= time;
    // A cycle without length sits at its end instead of dividing by zero.
    Write(time > 0.0f ? _timer / time : 1.0f);
}

void ShaderProperty::Clear() {
    _timer = 0.0f;
    Write(0.0f);
}

void ShaderProperty::Write(float aCurvePosition) {
    if (!_block || !renderer) return;
    // With values (2, 6) and a curve result of 0.25 this writes 3; curve results outside 0 to 1
    // are clamped to the ends.
    const float value = values.x + (values.y - values.x) * Platform::Mathf::Clamp01(curve.Evaluate(aCurvePosition));
    _block->SetFloat(property, value);
    renderer->SetPropertyBlock(*_block);
}

void ShaderPropertyTween::Awake() {
    for (std::size_t i = 0; i < properties.size(); ++i) {
        ShaderProperty& entry = properties[i];
        std::shared_ptr<Platform::MaterialPropertyBlock> block;
        // Only earlier entries are searched, since they already hold their blocks.
        for (std::size_t j = 0; j < i && !block; ++j)
            if (properties[j].renderer == entry.renderer) block = properties[j].Block();
        if (!block) {
            block = std::make_shared<Platform::MaterialPropertyBlock>();
            // Starts from what the renderer already has, so values set there by other code survive
            // the replacement.
            if (entry.renderer) entry.renderer->GetPropertyBlock(*block);
        }
        entry.Init(std::move(block));
    }
    setEnabled(autoPlay);
}

void ShaderPropertyTween::Update() {
    const float delta = Platform::Time::deltaTime();
    for (ShaderProperty& entry : properties) entry.Apply(delta);
}

} // namespace Zumbrat
