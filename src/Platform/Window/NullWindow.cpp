/*
 * Plays the part of a window by replaying queued events. PollEvents gathers the events now due
 * into one buffer, then applies Quit and Resized to the window's own state, so both take effect on
 * delivery and not on queueing.
 */
#include "Platform/Window/NullWindow.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Platform {

Result<void> NullWindow::Open(const WindowSettings& aSettings) {
    // At least 1 x 1, so an aspect ratio taken from the size never divides by zero.
    _size = {std::max(aSettings.width, 1), std::max(aSettings.height, 1)};
    _open = true;
    _shouldClose = false;
    _polls = 0;
    return {};
}

void NullWindow::Queue(const WindowEvent& aEvent) { _pending.push_back(aEvent); }

void NullWindow::QueueAt(std::uint64_t aPoll, const WindowEvent& aEvent) {
    // Stable: events for the same poll keep the order they were queued in.
    const auto at = std::upper_bound(_scheduled.begin(), _scheduled.end(), aPoll,
                                     [](std::uint64_t p, const Scheduled& s) { return p < s.poll; });
    _scheduled.insert(at, Scheduled{aPoll, aEvent});
}

std::span<const WindowEvent> NullWindow::PollEvents() {
    _frame.clear();
    std::size_t due = 0;
    while (due < _scheduled.size() && _scheduled[due].poll <= _polls) _frame.push_back(_scheduled[due++].event);
    _scheduled.erase(_scheduled.begin(), _scheduled.begin() + static_cast<std::ptrdiff_t>(due));
    // Scheduled events come before those queued for the next poll.
    _frame.insert(_frame.end(), _pending.begin(), _pending.end());
    _pending.clear();
    // Counted after the comparison above, so the first poll is number 0. An event scheduled for a
    // poll already past comes out at the next one.
    ++_polls;
    for (const WindowEvent& e : _frame) {
        if (e.type == WindowEventType::Quit) _shouldClose = true;
        if (e.type == WindowEventType::Resized) _size = glm::max(e.size, glm::ivec2(1));
    }
    return _frame;
}

} // namespace Platform
