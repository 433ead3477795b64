#pragma once
// Strong handles for audio resources; 0 is "none".
#include <cstdint>

namespace Platform {

struct AudioClipHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioClipHandle, AudioClipHandle) = default;
};

struct AudioSourceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioSourceHandle, AudioSourceHandle) = default;
};

} // namespace Platform
