#pragma once
// ScriptedPointerDrag: a developer aid for runs without a hand on the mouse (for example under a
// virtual display). At the start frame it taps the middle of the drawable (down, then up on the
// next frame: in the lobby that is tap-to-play), then from the frame after it presses the middle
// again, on the touch stick, and drags round a circle wider than the stick's ring, so the
// creature walks in a loop at full tilt, and lets go after the given number of frames. The app
// turns it on from the environment (STUBWERK_SCRIPTED_DRAG) and feeds its events to the UI like
// the window's own.
#include "Platform/Window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Zumbrat {

class ScriptedPointerDrag {
public:
    // Frames of one lap round the circle.
    static constexpr int kLapFrames = 240;
    // The circle's radius as a share of the drawable's shorter side: beyond the stick's ring on
    // every screen shape.
    static constexpr float kRadiusShare = 0.2f;
    // The drag's press comes this many frames after the tap's.
    static constexpr int kDragDelay = 2;

    ScriptedPointerDrag(long long aStartFrame, long long aFrames) : _start(aStartFrame), _frames(aFrames) {}

    // Parses "START,FRAMES" (both >= 0, FRAMES > 0); none for anything else.
    static std::optional<ScriptedPointerDrag> Parse(const char* aText);

    // The circle's radius in pixels for a drawable of this size.
    static float RadiusFor(glm::ivec2 aDrawableSize);

    // The pointer event of this frame for a drawable of this size, if any.
    std::optional<Platform::WindowEvent> EventFor(long long aFrame, glm::ivec2 aDrawableSize) const;

private:
    long long _start;
    long long _frames;
};

} // namespace Zumbrat
