#pragma once
// ScriptedPointerDrag: a developer aid for runs without a hand on the mouse (for example under a
// virtual display): from a start frame it presses the pointer in the middle of the drawable, then
// drags it round a circle of full-tilt radius, so the creature walks in a loop, and lets go after
// the given number of frames. The app turns it on from the environment (STUBWERK_SCRIPTED_DRAG).
#include "Platform/Window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Zumbrat {

class ScriptedPointerDrag {
public:
    // Frames of one lap round the circle.
    static constexpr int kLapFrames = 240;

    ScriptedPointerDrag(long long aStartFrame, long long aFrames) : _start(aStartFrame), _frames(aFrames) {}

    // Parses "START,FRAMES" (both >= 0, FRAMES > 0); none for anything else.
    static std::optional<ScriptedPointerDrag> Parse(const char* aText);

    // The pointer event of this frame for a drawable of this size, if any.
    std::optional<Platform::WindowEvent> EventFor(long long aFrame, glm::ivec2 aDrawableSize) const;

private:
    long long _start;
    long long _frames;
};

} // namespace Zumbrat
