/*
 * Lights join a per-context list when enabled and leave it when disabled, and the sun is found by
 * walking that list from its newest end. Settings turns a light into plain data for a renderer,
 * limiting intensity and shadow strength on the way.
 */
#include "Platform/Render/Light.h"

#include "Platform/Core/Context.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {
namespace {

struct EnabledLights {
    std::vector<Ref<Light>> lights;
};
std::vector<Ref<Light>>& Enabled() { return Context::Current().Get<EnabledLights>().lights; }

glm::vec3 Rgb(const Color& aColor) { return {aColor.r, aColor.g, aColor.b}; }

} // namespace

Ref<Light> Light::sun() {
    const auto& lights = Enabled();
    // Newest first, passing over entries that are empty or have no object: with A then B enabled
    // and B's object gone, A is the sun.
    for (auto it = lights.rbegin(); it != lights.rend(); ++it)
        if (*it && (*it)->HasGameObject()) return *it;
    return {};
}

LightSettings Light::Settings() const {
    LightSettings settings;
    settings.direction = transform().forward();
    settings.color = Rgb(color);
    settings.intensity = std::max(intensity, 0.0f);
    settings.ambient = Rgb(ambientColor);
    settings.shadows = shadows != LightShadows::None;
    settings.softShadows = shadows == LightShadows::Soft;
    settings.shadowStrength = Mathf::Clamp01(shadowStrength);
    return settings;
}

void Light::OnEnable() { Enabled().push_back(RefTo(this)); }

void Light::OnDisable() {
    auto& lights = Enabled();
    const auto self = std::find_if(lights.begin(), lights.end(), [this](const Ref<Light>& l) { return l.Get() == this; });
    if (self != lights.end()) lights.erase(self);
}

} // namespace Platform
