#pragma once
// CanvasScaler: the scale factor of the canvas on its object. With ScaleWithScreenSize the
// canvas keeps a reference resolution's layout on any screen: the factor is blended in log space
// between the width ratio and the height ratio by matchWidthOrHeight (0 = match width, 1 = match
// height):  factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match).
// ConstantPixelSize uses scaleFactor as it is.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace Platform::UI {
enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
}

namespace Platform {
template <>
struct EnumNames<UI::ScaleMode> {
    static constexpr std::array<std::pair<UI::ScaleMode, std::string_view>, 2> values{
        {{UI::ScaleMode::ConstantPixelSize, "ConstantPixelSize"}, {UI::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
};
} // namespace Platform

namespace Platform::UI {

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    static constexpr auto kFields = std::tuple{
        Field{"uiScaleMode", &CanvasScaler::uiScaleMode},
        Field{"referenceResolution", &CanvasScaler::referenceResolution},
        Field{"matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight},
        Field{"scaleFactor", &CanvasScaler::scaleFactor},
    };

    // The factor for a screen of aScreen pixels (a degenerate screen or reference gives 1).
    float ScaleFactorFor(Vector2 aScreen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The last factor worked out and what it was worked out from: every layout of the canvas
    // asks for it (a pointer move's hit test a few times), and the screen and the settings
    // rarely change, so the logarithms are taken again only when one of them did.
    struct Worked {
        Vector2 screen{0.0f};
        Vector2 reference{0.0f};
        float match = 0.0f;
        float factor = 0.0f;
        bool known = false;
    };
    mutable Worked _worked;
};

} // namespace Platform::UI
