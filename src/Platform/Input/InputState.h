#pragma once
// Per-frame pointer, touch and key state built from window events. Each frame the loop calls
// Update(window.PollEvents()); queries then describe that frame:
//   - touches: every pointer that is down or went up this frame (the mouse, while its button is
//     held, is the touch with fingerId 0), with Began/Moved/Stationary/Ended/Canceled phases;
//   - the primary pointer, mouse-button style (down this frame / held / up this frame), which is
//     the first pointer to go down while none was held;
//   - keys: down this frame / held / up this frame.
// A press and release between two frames still reports both down and up for that frame, so quick
// taps are never lost. Losing focus releases everything, so nothing stays stuck.
// Fixed-size storage: updating never allocates.
#include "Platform/Input/Touch.h"
#include "Platform/Window/KeyCode.h"
#include "Platform/Window/WindowEvent.h"

#include <array>
#include <bitset>
#include <span>

namespace Platform {

class InputState {
public:
    static constexpr int kMaxTouches = 10;

    // Starts a new frame and applies this frame's events in order.
    void Update(std::span<const WindowEvent> aEvents);
    // The two halves of Update, for callers that interleave their own events.
    void BeginFrame();
    void Apply(const WindowEvent& aEvent);

    int touchCount() const { return _touchCount; }
    // Touches in the order they went down; aIndex outside [0, touchCount) gives a default touch.
    const Touch& GetTouch(int aIndex) const;
    // The touch with this finger id, or nullptr.
    const Touch* FindTouch(int aFingerId) const;

    bool GetPointerDown() const { return _primaryDown; }
    bool GetPointer() const { return _primaryHeld; }
    bool GetPointerUp() const { return _primaryUp; }
    // The primary pointer's position (the hovering mouse when nothing is held).
    glm::vec2 pointerPosition() const { return _pointerPosition; }

    bool GetKeyDown(KeyCode aKey) const { return Bit(_keysDown, aKey); }
    bool GetKey(KeyCode aKey) const { return Bit(_keysHeld, aKey); }
    bool GetKeyUp(KeyCode aKey) const { return Bit(_keysUp, aKey); }

    void Reset() { *this = InputState{}; }

private:
    using KeyBits = std::bitset<kKeyCodeCount>;
    static bool Bit(const KeyBits& aBits, KeyCode aKey) {
        const auto i = static_cast<std::size_t>(aKey);
        return i < aBits.size() && aBits[i];
    }
    Touch* Find(int aFingerId);
    void PointerDown(int aId, glm::vec2 aPosition);
    void PointerMove(int aId, glm::vec2 aPosition);
    void PointerUp(int aId, glm::vec2 aPosition, TouchPhase aPhase);
    void ReleaseAll();

    std::array<Touch, kMaxTouches> _touches{};
    std::array<glm::vec2, kMaxTouches> _frameStart{}; // position at the start of the frame
    int _touchCount = 0;

    int _primaryId = -1;
    bool _primaryDown = false;
    bool _primaryHeld = false;
    bool _primaryUp = false;
    glm::vec2 _pointerPosition{0.0f};

    KeyBits _keysDown, _keysHeld, _keysUp;
};

} // namespace Platform
