#pragma once
// Light: the scene's directional light (the sun). It shines along its object's forward with
// `color` times `intensity`, and brings the scene's ambient light with it, so an additively
// loaded level that carries a light lights itself. Of several enabled lights the one enabled
// last is the sun; with none the renderer keeps its default light. `shadows` says whether lit
// meshes receive the shadows of opaque meshes from this light (a backend that cannot afford a
// shadow map may leave them out).
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/RenderSubmissions.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

enum class LightShadows : std::uint8_t { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static constexpr std::array<std::pair<LightShadows, std::string_view>, 3> values{
        {{LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}}};
};

class Light final : public Behaviour {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f; // 0: shadows invisible, 1: only ambient light in the shadow

    static constexpr auto kFields = std::tuple{
        Field{"color", &Light::color},
        Field{"intensity", &Light::intensity},
        Field{"ambientColor", &Light::ambientColor},
        Field{"shadows", &Light::shadows},
        Field{"shadowStrength", &Light::shadowStrength},
    };

    // The light enabled last on an active object; none when no light is enabled.
    static Ref<Light> sun();

    // The light as the renderer's plain data: direction from the object's world rotation.
    LightSettings Settings() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
