/*
 * Computes a scripted tap and circular drag from the frame number alone. Parse builds the script
 * from text, and EventFor returns at most one event for a frame. Nothing is remembered between
 * calls, so a caller that skips a frame can lose a down or an up.
 */
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Zumbrat {

std::optional<ScriptedPointerDrag> ScriptedPointerDrag::Parse(const char* aText) {
    if (!aText) return std::nullopt;
    long long start = 0, frames = 0;
    int used = 0;
    // %n stores the characters consumed and does not add to the result, so 2 means both numbers
    // were read. Requiring the terminator there rejects "10,20x".
    if (std::sscanf(aText, "%lld,%lld%n", &start, &frames, &used) != 2 || aText[used] != '\0') return std::nullopt;
    if (start < 0 || frames <= 0) return std::nullopt;
    return ScriptedPointerDrag(start, frames);
}

float ScriptedPointerDrag::RadiusFor(glm::ivec2 aDrawableSize) {
    return kRadiusShare * static_cast<float>(std::max(0, std::min(aDrawableSize.x, aDrawableSize.y)));
}

std::optional<Platform::WindowEvent> ScriptedPointerDrag::EventFor(long long aFrame, glm::ivec2 aDrawableSize) const {
    using Platform::WindowEvent;
    using Platform::WindowEventType;
    const glm::vec2 centre = glm::vec2(aDrawableSize) * 0.5f;
    const long long press = _start + kDragDelay;
    const long long release = press + _frames;
    // With start 10 and 100 frames: down at 10, up at 11, down at 12, moves from 13 to 111, up at
    // 112.
    if (aFrame == _start) return WindowEvent::Pointer(WindowEventType::PointerDown, 0, centre);
    if (aFrame == _start + 1) return WindowEvent::Pointer(WindowEventType::PointerUp, 0, centre);
    if (aFrame == press) return WindowEvent::Pointer(WindowEventType::PointerDown, 0, centre);
    if (aFrame == release) return WindowEvent::Pointer(WindowEventType::PointerUp, 0, centre);
    if (aFrame < press || aFrame > release) return std::nullopt;
    // Starting straight up (forward), then round anticlockwise.
    const float angle = 6.2831853f * static_cast<float>((aFrame - press) % kLapFrames) / kLapFrames;
    // Sixty frames after the press is a quarter lap, which puts the pointer one radius left of the
    // centre.
    return WindowEvent::Pointer(WindowEventType::PointerMove, 0,
                                centre + RadiusFor(aDrawableSize) * glm::vec2(-std::sin(angle), std::cos(angle)));
}

} // namespace Zumbrat
