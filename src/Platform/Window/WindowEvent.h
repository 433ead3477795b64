#pragma once
// Events a window hands to the game each frame. Pointer positions are in drawable pixels with the
// origin at the bottom-left corner (the HUD and the touch stick use the same space). The mouse is
// pointer 0; touch fingers get ids from 1 in the order they touch down.
#include "Platform/Window/KeyCode.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Platform {

enum class WindowEventType : std::uint8_t {
    Quit,        // the user closed the window (or the OS asked the app to stop)
    Resized,     // size = new drawable size
    PointerDown, // pointerId, position
    PointerMove, // pointerId, position (only while the pointer is down, or the mouse hovering)
    PointerUp,   // pointerId, position
    PointerCancel,
    KeyDown,
    KeyUp,
    FocusLost,
    FocusGained,
    EnterBackground, // the system is about to send the app to the background (a phone's pause)
    EnterForeground, // the app is back in the foreground
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::ivec2 size{0};
    KeyCode key = KeyCode::Unknown;

    static WindowEvent Pointer(WindowEventType aType, int aId, glm::vec2 aPosition) {
        WindowEvent e;
        e.type = aType;
        e.pointerId = aId;
        e.position = aPosition;
        return e;
    }
    static WindowEvent Key(WindowEventType aType, KeyCode aKey) {
        WindowEvent e;
        e.type = aType;
        e.key = aKey;
        return e;
    }
    static WindowEvent Resize(glm::ivec2 aSize) {
        WindowEvent e;
        e.type = WindowEventType::Resized;
        e.size = aSize;
        return e;
    }
    static WindowEvent Simple(WindowEventType aType) {
        WindowEvent e;
        e.type = aType;
        return e;
    }
};

} // namespace Platform
