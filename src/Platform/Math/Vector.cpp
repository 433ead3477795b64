/*
 * Turns a float colour into bytes, clamping before scaling so the narrowing cast cannot wrap
 * round.
 */
#include "Platform/Math/Vector.h"

#include "Platform/Math/Mathf.h"

namespace Platform {

Color32 Color32::FromColor(const Color& aC) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(aC.r), channel(aC.g), channel(aC.b), channel(aC.a)};
}

} // namespace Platform
