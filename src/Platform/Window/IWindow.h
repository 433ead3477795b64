#pragma once
// The window backend: one window with a drawing surface. Per frame the loop calls PollEvents()
// (feeding the events to Input), renders, then SwapBuffers(). The event span stays valid until the
// next PollEvents; its buffer keeps its capacity, so polling allocates nothing in steady state.
#include "Platform/Core/Result.h"
#include "Platform/Window/WindowEvent.h"

#include <glm/vec2.hpp>

#include <span>
#include <string>

namespace Platform {

struct WindowSettings {
    std::string title = "Stubwerk";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // for off-screen checks: a real surface that is never shown
    // Multisampled anti-aliasing: samples per pixel asked of the surface; a surface that does not
    // offer them is made without (0 or 1: none).
    int samples = 4;
};

class IWindow {
public:
    virtual ~IWindow() = default;

    // Opens the window; fails with the reason when it cannot.
    virtual Result<void> Open(const WindowSettings& aSettings) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    virtual std::span<const WindowEvent> PollEvents() = 0;
    virtual void SwapBuffers() = 0;

    // Drawable size in pixels (may exceed the window size on high-density screens).
    virtual glm::ivec2 DrawableSize() const = 0;
    // True once a Quit event was seen or RequestClose() was called.
    virtual bool ShouldClose() const = 0;
    virtual void RequestClose() = 0;
};

} // namespace Platform
