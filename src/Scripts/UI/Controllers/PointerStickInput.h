#pragma once
// PointerStickInput: drives the stand-in touch stick from the real pointer until the stick screen
// exists. A drag from where the pointer went down to where it is now, divided by a radius in
// pixels and clamped to length 1, is the stick direction (screen x right -> stick x, screen y up
// -> stick y, which the movement turns into world +X and +Z); the stick is touched while the
// pointer is held. Any press while the game sits in the lobby is the tap that starts play.
//
// The mapping is a pure function (Map); Update is the per-frame glue the app calls after polling
// the window and before the frame step.
#include "Platform/Math/Vector.h"

#include <glm/vec2.hpp>

namespace Platform {
class InputState;
}

namespace Zumbrat {

struct StickReading {
    Platform::Vector2 direction{0.0f};
    bool touched = false;

    bool operator==(const StickReading&) const = default;
};

class PointerStickInput {
public:
    // The full-tilt drag as a share of the drawable's shorter side: the same hand movement on
    // every screen, whatever its density.
    static constexpr float kRadiusShare = 0.12f;
    // Below this a drag radius would turn pixel jitter into full tilt.
    static constexpr float kMinRadius = 8.0f;

    // No press: zero and untouched. Held: (current - press) / radius, clamped to length 1.
    // A radius below kMinRadius counts as kMinRadius.
    static StickReading Map(bool aHeld, glm::vec2 aPressPosition, glm::vec2 aCurrentPosition, float aRadius);
    // The drag radius for a drawable of this size, in pixels.
    static float RadiusFor(glm::ivec2 aDrawableSize);

    // This frame's reading from the primary pointer; remembers where it went down.
    StickReading Read(const Platform::InputState& aInput, float aRadius);
    // Reads the pointer, starts play on a press in the lobby, and hands the reading to the Menu's
    // touch stick. Does nothing before the Menu exists.
    void Update(const Platform::InputState& aInput, glm::ivec2 aDrawableSize);

    const StickReading& last() const { return _last; }

private:
    glm::vec2 _pressPosition{0.0f};
    StickReading _last;
};

} // namespace Zumbrat
