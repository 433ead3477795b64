#include "Platform/Math/Vector.h"

#include "Platform/Math/Mathf.h"

namespace Platform {

Color32 Color32::FromColor(const Color& c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace Platform
