#pragma once
// One finger (or the held mouse button) as the game sees it in one frame.
#include <glm/vec2.hpp>

#include <cstdint>

namespace Platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Platform
