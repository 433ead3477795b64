#include "Platform/Render/Light.h"

#include "Platform/Core/StaticState.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {
namespace {

std::vector<Ref<Light>>& Enabled() {
    static std::vector<Ref<Light>> lights;
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterStaticReset("Platform::Light", [] { Light::Reset(); });
    }
    return lights;
}

glm::vec3 Rgb(const Color& aColor) { return {aColor.r, aColor.g, aColor.b}; }

} // namespace

Ref<Light> Light::sun() {
    const auto& lights = Enabled();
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

void Light::Reset() { Enabled().clear(); }

} // namespace Platform
