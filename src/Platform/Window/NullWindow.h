#pragma once
// A window without a screen, for headless runs and tests. Tests queue events (or a whole script
// keyed by frame) and they come out of the next PollEvents, in order.
#include "Platform/Window/IWindow.h"

#include <cstdint>
#include <vector>

namespace Platform {

class NullWindow final : public IWindow {
public:
    Result<void> Open(const WindowSettings& aSettings) override;
    bool IsOpen() const override { return _open; }
    void Close() override { _open = false; }

    std::span<const WindowEvent> PollEvents() override;
    void SwapBuffers() override { ++_swaps; }

    glm::ivec2 DrawableSize() const override { return _size; }
    bool ShouldClose() const override { return _shouldClose; }
    void RequestClose() override { _shouldClose = true; }

    // Delivered by the next PollEvents. A Quit event sets ShouldClose when it is delivered, and a
    // Resized event changes DrawableSize then, as a real window would.
    void Queue(const WindowEvent& aEvent);
    // Delivered by the PollEvents call number aPoll (0 = the first poll after Open).
    void QueueAt(std::uint64_t aPoll, const WindowEvent& aEvent);

    std::uint64_t Polls() const { return _polls; }
    std::uint64_t Swaps() const { return _swaps; }

private:
    struct Scheduled {
        std::uint64_t poll;
        WindowEvent event;
    };
    bool _open = false;
    bool _shouldClose = false;
    glm::ivec2 _size{1280, 720};
    std::vector<WindowEvent> _pending;
    std::vector<Scheduled> _scheduled;
    std::vector<WindowEvent> _frame;
    std::uint64_t _polls = 0;
    std::uint64_t _swaps = 0;
};

} // namespace Platform
