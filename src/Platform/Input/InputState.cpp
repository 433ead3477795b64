/*
 * Folds a frame's window events into touch slots, one primary pointer and key bits. BeginFrame
 * must run before the frame's events: it drops finished touches and clears the one-frame flags,
 * while held state carries over. Apply then routes an event to PointerDown, PointerMove or
 * PointerUp, to the key bits, or to ReleaseAll when the focus goes. A lifted touch stays in its
 * slot with an end phase until the next BeginFrame, so queries can still see it.
 */
#include "Platform/Input/InputState.h"

namespace Platform {

void InputState::Update(std::span<const WindowEvent> aEvents) {
    BeginFrame();
    for (const WindowEvent& e : aEvents) Apply(e);
}

void InputState::BeginFrame() {
    // Touches that ended last frame leave; the rest become stationary until they move.
    int kept = 0;
    // Compacts in place and keeps the order: kept never passes i, so no unread slot is
    // overwritten. With touches A, B, C and B ended, C moves from slot 2 to slot 1.
    for (int i = 0; i < _touchCount; ++i) {
        Touch t = _touches[static_cast<std::size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
        _touches[static_cast<std::size_t>(kept)] = t;
        // Has to land in the same slot as its touch, because PointerMove and PointerUp use one
        // index for both arrays.
        _frameStart[static_cast<std::size_t>(kept)] = t.position;
        ++kept;
    }
    _touchCount = kept;
    _primaryDown = false;
    _primaryUp = false;
    _keysDown.reset();
    _keysUp.reset();
}

Touch* InputState::Find(int aFingerId) {
    for (int i = 0; i < _touchCount; ++i) {
        Touch& t = _touches[static_cast<std::size_t>(i)];
        // Finished touches are skipped so that a finger id lifted and pressed again within one
        // frame gets a slot of its own.
        if (t.fingerId == aFingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
}

const Touch& InputState::GetTouch(int aIndex) const {
    static const Touch kNone{};
    if (aIndex < 0 || aIndex >= _touchCount) return kNone;
    return _touches[static_cast<std::size_t>(aIndex)];
}

const Touch* InputState::FindTouch(int aFingerId) const {
    return const_cast<InputState*>(this)->Find(aFingerId);
}

void InputState::PointerDown(int aId, glm::vec2 aPosition) {
    if (Find(aId)) {
        // A second down without an up (a lost release): treat it as a move.
        PointerMove(aId, aPosition);
        return;
    }
    if (_touchCount >= kMaxTouches) return; // more fingers than we track: ignore the extra ones
    const auto slot = static_cast<std::size_t>(_touchCount++);
    _touches[slot] = Touch{aId, aPosition, glm::vec2(0.0f), TouchPhase::Began};
    _frameStart[slot] = aPosition;
    if (!_primaryHeld) {
        _primaryId = aId;
        _primaryHeld = true;
        _primaryDown = true;
        _pointerPosition = aPosition;
    }
}

void InputState::PointerMove(int aId, glm::vec2 aPosition) {
    if (aId == 0 && !_primaryHeld) _pointerPosition = aPosition; // hovering mouse
    Touch* t = Find(aId);
    if (!t) return;
    const auto slot = static_cast<std::size_t>(t - _touches.data());
    t->position = aPosition;
    // Measured from the start of the frame, not from the last event, so several moves add up: x
    // going 100, 110, 115 gives 15.
    t->deltaPosition = aPosition - _frameStart[slot];
    // Began outlasts a move in the same frame; otherwise the game would miss the start of the
    // touch.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (_primaryHeld && aId == _primaryId) _pointerPosition = aPosition;
}

void InputState::PointerUp(int aId, glm::vec2 aPosition, TouchPhase aPhase) {
    Touch* t = Find(aId);
    if (!t) return;
    const auto slot = static_cast<std::size_t>(t - _touches.data());
    t->position = aPosition;
    t->deltaPosition = aPosition - _frameStart[slot];
    t->phase = aPhase;
    if (_primaryHeld && aId == _primaryId) {
        _primaryHeld = false;
        _primaryUp = true;
        _pointerPosition = aPosition;
        _primaryId = -1;
    }
}

void InputState::ReleaseAll() {
    // PointerUp changes the phase but removes no slot, so the count holds during the loop.
    for (int i = 0; i < _touchCount; ++i) {
        const Touch& t = _touches[static_cast<std::size_t>(i)];
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) PointerUp(t.fingerId, t.position, TouchPhase::Canceled);
    }
    // Must come before the reset. The OR keeps keys that were already released earlier in this
    // frame.
    _keysUp |= _keysHeld;
    _keysHeld.reset();
}

void InputState::Apply(const WindowEvent& aEvent) {
    switch (aEvent.type) {
    case WindowEventType::PointerDown: PointerDown(aEvent.pointerId, aEvent.position); break;
    case WindowEventType::PointerMove: PointerMove(aEvent.pointerId, aEvent.position); break;
    case WindowEventType::PointerUp: PointerUp(aEvent.pointerId, aEvent.position, TouchPhase::Ended); break;
    case WindowEventType::PointerCancel: PointerUp(aEvent.pointerId, aEvent.position, TouchPhase::Canceled); break;
    case WindowEventType::KeyDown: {
        const auto i = static_cast<std::size_t>(aEvent.key);
        // A repeated down for a held key stops here, so a press is reported once however long it
        // lasts.
        if (aEvent.key == KeyCode::Unknown || i >= kKeyCodeCount || _keysHeld[i]) break;
        _keysHeld.set(i);
        _keysDown.set(i);
        break;
    }
    case WindowEventType::KeyUp: {
        const auto i = static_cast<std::size_t>(aEvent.key);
        if (aEvent.key == KeyCode::Unknown || i >= kKeyCodeCount || !_keysHeld[i]) break;
        _keysHeld.reset(i);
        _keysUp.set(i);
        break;
    }
    // Going to the background takes the focus as well: nothing stays held while away.
    case WindowEventType::FocusLost:
    case WindowEventType::EnterBackground: ReleaseAll(); break;
    case WindowEventType::Quit:
    case WindowEventType::Resized:
    case WindowEventType::FocusGained:
    case WindowEventType::EnterForeground: break;
    }
}

} // namespace Platform
