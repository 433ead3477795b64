#pragma once
// What a pointer handler is told: one pointer (a finger, or a mouse button) as the event system
// tracks it from press to release. Positions are screen pixels, origin bottom-left.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"

#include <cstdint>

namespace Platform::UI {

enum class PointerButton : std::uint8_t { Left, Right, Middle };

// The mouse's pointer id; fingers have ids from 0.
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};      // since the previous event of this pointer
    Vector2 pressPosition{0.0f};
    // The object the pointer is over (the top raycast hit), none over nothing.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press (the first pointer-down handler walking up from the hit,
    // else the first click handler); it gets the pointer-up wherever the pointer is released.
    Ref<GameObject> pointerPress;
    // The top raycast hit at the press.
    Ref<GameObject> rawPointerPress;
    // The object chosen at the press to receive the drag events.
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only once the pointer has moved the event system's drag threshold from the
    // press position; a handler may turn that off in OnInitializePotentialDrag.
    bool useDragThreshold = true;
    int clickCount = 0;
};

} // namespace Platform::UI
