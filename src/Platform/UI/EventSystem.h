#pragma once
// EventSystem: routes pointers (SDL fingers and the mouse) to the UI.
//
// Pointer events are queued (PointerDown / PointerMove / PointerUp, or Feed with the window's
// events) and dispatched at the start of the next frame, in a BeforeUpdate player-loop hook, in
// the order they came; ProcessQueued() dispatches at once (tests may call it instead of stepping
// a frame). Each pointer id (and each mouse button) is tracked on its own, so several fingers
// work at once:
//   press    the hit is the top graphic under the point that is a raycast target (reverse draw
//            order: later root canvases and later siblings first; inactive objects, disabled
//            graphics, subtrees under a canvas group that does not block raycasts, and points
//            outside an enclosing mask miss). The press target is the first object from the hit
//            upwards with a pointer-down handler (it gets OnPointerDown), else the first with a
//            click handler. The drag target is the first with a drag handler; it gets
//            OnInitializePotentialDrag.
//   move     once the pointer is dragThreshold pixels from the press (or at once when the
//            handler turned the threshold off), the drag target gets OnBeginDrag, then OnDrag
//            with every move, wherever the pointer is.
//   release  the press target gets OnPointerUp wherever the pointer is; if the release hits the
//            press target (or a child whose click handler is the press target), it gets
//            OnPointerClick; a drag in progress gets OnEndDrag.
// A handler is called only while it is enabled on an active object. When a press or drag target
// becomes inactive (or is destroyed) while held, the pointer drops it without sending it
// anything, as if it had never been pressed.
//
// Window pointers: pointer 0 of the window is the mouse (kMousePointerId here), touch pointer k
// (from 1) is finger k - 1.
#include "Platform/Math/Vector.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/Window/WindowEvent.h"

#include <span>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    // Pointers tracked at once; presses beyond that are ignored until one is released.
    static constexpr int kMaxPointers = 16;

    static void PointerDown(int aPointerId, Vector2 aPosition, PointerButton aButton = PointerButton::Left);
    static void PointerMove(int aPointerId, Vector2 aPosition);
    static void PointerUp(int aPointerId, Vector2 aPosition, PointerButton aButton = PointerButton::Left);
    // Ends a pointer without a click (focus lost, a cancelled touch).
    static void PointerCancel(int aPointerId);
    // Queues the pointer events of one frame's window events.
    static void Feed(std::span<const WindowEvent> aEvents);

    // Dispatches what is queued now (the frame hook calls it).
    static void ProcessQueued();

    static float dragThreshold();
    static void setDragThreshold(float aPixels);

    // The top raycast target under a screen point, or nullptr.
    static GameObject* Raycast(Vector2 aScreenPoint);
    // True while the pointer is down over (or pressing) a UI object.
    static bool IsPointerOverGameObject(int aPointerId);
    // The tracked state of a held pointer (mouse: its left button), or nullptr when it is up.
    static const PointerEventData* Pointer(int aPointerId, PointerButton aButton = PointerButton::Left);
    // Pointers currently held.
    static int heldPointerCount();
};

} // namespace Platform::UI
