#pragma once
// The keys the game and its debug tools read. Backends map their own key codes onto these;
// anything else arrives as Unknown and is not tracked.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class KeyCode : std::uint8_t {
    Unknown = 0,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    LeftControl,
    A, D, S, W, R, P, F1, F2, F3,
    Count
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

} // namespace Platform
