#pragma once
// A desktop or phone window through SDL2 with an OpenGL ES 3.0 context (made current on Open).
// Mouse (left button) and touch fingers both become pointer events: the mouse is pointer 0,
// fingers get ids from 1; SDL's own touch<->mouse emulation is switched off so nothing arrives
// twice. Positions are converted to drawable pixels with the origin bottom-left.
#include "Platform/Window/IWindow.h"

#include <array>
#include <cstdint>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Platform {

class SdlWindow final : public IWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Result<void> Open(const WindowSettings& aSettings) override;
    bool IsOpen() const override { return _window != nullptr; }
    void Close() override;

    std::span<const WindowEvent> PollEvents() override;
    void SwapBuffers() override;

    glm::ivec2 DrawableSize() const override;
    bool ShouldClose() const override { return _shouldClose; }
    void RequestClose() override { _shouldClose = true; }
    // Samples per pixel of the open surface; 0 when it is not multisampled.
    int Samples() const { return _samples; }

private:
    bool TryCreate(const WindowSettings& aSettings, int aSamples);
    void Translate(const SDL_Event& aEvent);
    glm::vec2 MouseToPixels(int aX, int aY) const;
    int FingerSlot(std::int64_t aFinger, bool aCreate);

    SDL_Window* _window = nullptr;
    void* _context = nullptr; // SDL_GLContext
    bool _videoInitialised = false;
    bool _shouldClose = false;
    int _samples = 0;
    std::string _error;
    std::vector<WindowEvent> _frame;
    // SDL finger id per pointer id - 1 (0 = free).
    std::array<std::int64_t, 10> _fingers{};
    std::array<bool, 10> _fingerUsed{};
};

} // namespace Platform
