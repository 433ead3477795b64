#pragma once
// A desktop or phone window through SDL2 with an OpenGL ES 3.0 context (made current on Open).
// Mouse (left button) and touch fingers both become pointer events: the mouse is pointer 0,
// fingers get ids from 1; SDL's own touch<->mouse emulation is switched off so nothing arrives
// twice. Positions are converted to drawable pixels with the origin bottom-left.
#include "Platform/Window/IWindow.h"

#include <memory>

namespace Platform {

class SdlWindow final : public IWindow {
public:
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Result<void> Open(const WindowSettings& aSettings) override;
    bool IsOpen() const override;
    void Close() override;

    std::span<const WindowEvent> PollEvents() override;
    void SwapBuffers() override;

    glm::ivec2 DrawableSize() const override;
    bool ShouldClose() const override;
    void RequestClose() override;
    // Samples per pixel of the open surface; 0 when it is not multisampled.
    int Samples() const;

private:
    // SDL's window and GL context, the finger table and the frame's events, in the .cpp, so no
    // SDL name reaches the files that include this one.
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
